#pragma once
// The return type of a routine, a coroutine that a component starts and the scheduler resumes at the
// waits it awaits:
//
//     Routine Blink() {
//         for (int i = 0; i < 3; ++i) { Toggle(); co_await WaitSeconds(0.25f); }
//     }
//     ...
//     StartRoutine(this, Blink());
//
// The coroutine frame is allocated once, when the coroutine is called; nothing runs until it is started.
// Only the waits of RoutineWait.h can be awaited. A Routine dropped without being started frees its frame.
#include <coroutine>
#include <exception>
#include <utility>

#include "engine/routine/RoutineWait.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        RoutineWait wait; // what the routine asked for at its latest suspension

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The scheduler frees the frame once it sees it done.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // The engine throws nothing; an exception escaping a routine is a programming error.
        void unhandled_exception() { std::terminate(); }
        std::suspend_always await_transform(RoutineWait next) noexcept {
            wait = next;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to the caller, who must destroy it; the Routine is empty afterwards.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

} // namespace engine
