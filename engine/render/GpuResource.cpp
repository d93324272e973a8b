/*
 * Numbers resources from one shared counter and, while tracking is on, gathers the ids of
 * destroyed ones until TakeReleased collects them.
 */
#include "engine/render/GpuResource.h"

namespace engine {

namespace {

struct State {
    std::uint64_t nextId = 1;
    bool tracking = false;
    std::vector<std::uint64_t> released;
};

// Built on first use, so resources made during static initialisation find it ready.
State& S() {
    static State state;
    return state;
}

} // namespace

GpuResource::GpuResource() : gpuId_(S().nextId++) {}

GpuResource::~GpuResource() {
    if (S().tracking) S().released.push_back(gpuId_);
}

void GpuResource::SetTracking(bool on) {
    S().tracking = on;
    if (!on) S().released.clear();
}

void GpuResource::TakeReleased(std::vector<std::uint64_t>& out) {
    out.insert(out.end(), S().released.begin(), S().released.end());
    S().released.clear();
}

} // namespace engine
