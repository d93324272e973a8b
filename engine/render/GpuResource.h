#pragma once
// What a GPU back end needs to mirror a CPU-side resource (a texture, a render target): an id that is
// never reused and a version that changes with the contents. The back end keeps its own objects by id;
// a resource that goes away leaves its id in a list the back end drains to free them.
#include <cstdint>
#include <vector>

namespace engine {

class GpuResource {
public:
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    std::uint64_t GpuId() const { return gpuId_; }
    std::uint32_t Version() const { return version_; }

    // While a back end is tracking, the ids of freed resources are kept for it.
    static void SetTracking(bool on);
    static void TakeReleased(std::vector<std::uint64_t>& out);

protected:
    GpuResource();
    virtual ~GpuResource();
    void MarkChanged() { ++version_; }

private:
    std::uint64_t gpuId_;
    std::uint32_t version_ = 1;
};

} // namespace engine
