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
    template <typename T> [[gnu::always_inline]] static T& Of() { return Current().Get<T>(); }

    // Inline and cheap: the clock and input are read many times a frame.
    template <typename T> [[gnu::always_inline]] T& Get() {
        const std::size_t slot = SlotOf<T>();
        if (slot < parts_.size() && parts_[slot]) [[likely]]
            return static_cast<PartOf<T>*>(parts_[slot].get())->value;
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

    static constexpr std::size_t kNoSlot = ~std::size_t{0};
    // Constant-initialised, so reading it costs no guard; a type gets its slot the first time it is asked
    // for (parts are used from the main thread only).
    template <typename T> struct Slot { static inline std::size_t index = kNoSlot; };
    static std::size_t NextSlot();
    template <typename T> static std::size_t SlotOf() {
        std::size_t& slot = Slot<T>::index;
        if (slot == kNoSlot) [[unlikely]]
            slot = NextSlot();
        return slot;
    }
    template <typename T> [[gnu::noinline]] T& Make(std::size_t slot) {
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
