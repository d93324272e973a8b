#pragma once
// The components of one kind that are enabled on active objects, in the order they were enabled; each
// gets a sequence number when it joins, so sorts can fall back on that order.
#include <cstdint>
#include <vector>

namespace engine {

template <typename T> class EnabledList {
public:
    static const std::vector<T*>& All() { return Items(); }
    // Adds item last; returns its sequence number.
    static std::uint64_t Add(T* item) {
        Items().push_back(item);
        return NextSequence()++;
    }
    static void Remove(T* item) { std::erase(Items(), item); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static std::uint64_t& NextSequence() {
        static std::uint64_t next = 1;
        return next;
    }
};

} // namespace engine
