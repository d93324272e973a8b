#pragma once
// Names a started routine or delayed call, to stop it or ask whether it still runs. Stays valid (and
// harmless) after the routine has ended: ids are never reused.
#include <cstdint>

namespace engine {

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}

    // False for the empty handle that a refused start returns.
    explicit operator bool() const { return id_ != 0; }
    std::uint64_t Id() const { return id_; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};

} // namespace engine
