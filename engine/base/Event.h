#pragma once
// A multicast event. Handlers may subscribe, unsubscribe or destroy things while the event is
// being raised: a handler removed during a call is not called afterwards, one added during a call
// waits for the next one.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::uint64_t;

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Subscribe(Handler handler) {
        EventHandle id = ++lastId_;
        slots_.push_back({id, std::move(handler)});
        return id;
    }

    void Unsubscribe(EventHandle id) {
        for (auto& slot : slots_) {
            if (slot.id == id) {
                slot.id = 0;
                dirty_ = true;
            }
        }
        if (depth_ == 0) Compact();
    }

    void Clear() {
        for (auto& slot : slots_) slot.id = 0;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (slots_[i].id == 0) continue;
            // Copy: the handler may unsubscribe itself, which would otherwise free the callable mid-call.
            Handler h = slots_[i].handler;
            h(args...);
        }
        --depth_;
        if (depth_ == 0 && dirty_) Compact();
    }

    int Count() const {
        int n = 0;
        for (const auto& slot : slots_) n += slot.id != 0 ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        EventHandle id;
        Handler handler;
    };

    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
        dirty_ = false;
    }

    std::vector<Slot> slots_;
    EventHandle lastId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

} // namespace engine
