#pragma once
// The engine's mutable state, one part per module (the clock, input, layout, ...), owned by a World: the
// app's, or a test's. The newest live owner is current, and the modules' static facades read and write its
// parts, so a fresh World (or App) starts every module from its defaults and nothing needs resetting.
// Code that runs before any World exists (start-up, the command line) uses a default owner that lives as
// long as the process.
//
// A part is any default-constructible type, made the first time it is asked for:
//     struct Clock { float time = 0; };
//     EngineState::Of<Clock>().time += dt;
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class EngineState {
public:
    EngineState();
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    static EngineState& Current() { return current_ ? *current_ : Default(); }
    // The current owner's part of that type.
    template <typename T> static T& Of() { return Current().Get<T>(); }

    template <typename T> T& Get() {
        const std::size_t slot = SlotOf<T>();
        if (slot < parts_.size() && parts_[slot]) return static_cast<PartOf<T>*>(parts_[slot].get())->value;
        return Make<T>(slot);
    }

private:
    struct DefaultOwner {};
    explicit EngineState(DefaultOwner) {}
    static EngineState& Default();

    struct Part {
        virtual ~Part() = default;
    };
    template <typename T> struct PartOf final : Part { T value{}; };

    static std::size_t NextSlot();
    template <typename T> static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    template <typename T> T& Make(std::size_t slot) {
        if (slot >= parts_.size()) parts_.resize(slot + 1);
        auto part = std::make_unique<PartOf<T>>();
        T& value = part->value;
        parts_[slot] = std::move(part);
        return value;
    }

    static EngineState* current_;
    EngineState* previous_ = nullptr;
    std::vector<std::unique_ptr<Part>> parts_;
};

} // namespace engine
