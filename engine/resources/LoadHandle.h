#pragma once
// What an asynchronous load hands back: whether it has completed, and a way to wait for it.
#include <memory>

namespace engine {

class LoadHandle {
public:
    struct State {
        bool done = false;
        bool succeeded = false;
    };

    LoadHandle() = default;
    explicit LoadHandle(std::shared_ptr<const State> state) : state(std::move(state)) {}

    // True once the completion callback has been called (an empty handle is never done).
    bool IsDone() const { return state && state->done; }
    bool Succeeded() const { return state && state->succeeded; }

    // Blocks by pumping Resources until this load has completed, so every callback of this load (and of the
    // loads requested before it) has run on return. Returns the success flag.
    bool WaitForCompletion() const;

private:
    std::shared_ptr<const State> state;
};

} // namespace engine
