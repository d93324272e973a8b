/*
 * Stands in for a real back end by turning the calls of a frame into records. BeginFrame empties
 * the records, SetTarget sets the state that later Clear and Draw calls copy, and Draw adds one
 * record per batch together with its vertices. SetTarget must therefore come before the calls it
 * is meant to affect.
 */
#include "engine/render/NullGraphics.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

bool NullGraphics::ReadPixels(const RenderTexture*, int, int, int, int, std::vector<Color32>& out) {
    out.clear();
    Log::Error("the null renderer keeps no pixels to read");
    return false;
}

bool NullGraphics::BeginFrame(int, int) {
    draws_.clear();
    clears_.clear();
    vertices_.clear();
    return true;
}

void NullGraphics::SetTarget(const RenderTexture* target, int x, int y, int width, int height) {
    current_ = {target, x, y, width, height, Color()};
}

void NullGraphics::Clear(Color colour) {
    ClearRecord c = current_;
    c.colour = colour;
    clears_.push_back(c);
}

void NullGraphics::Draw(const DrawList& list, const Matrix4x4&, const Camera* camera, std::size_t firstBatch,
                        std::uint32_t firstIndex) {
    const auto& indices = list.Indices();
    for (std::size_t n = firstBatch; n < list.Batches().size(); ++n) {
        // A copy, so trimming it below leaves the list as it was.
        DrawList::Batch b = list.Batches()[n];
        if (n == firstBatch && firstIndex > b.firstIndex) {
            // Drops the indices before firstIndex: a batch of 18 starting at 6, drawn from 12,
            // keeps 12.
            b.indexCount -= firstIndex - b.firstIndex;
            b.firstIndex = firstIndex;
        }
        // A batch's vertices are the span its indices reach.
        std::uint32_t lo = UINT32_MAX, hi = 0;
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            lo = std::min(lo, indices[i]);
            hi = std::max(hi, indices[i]);
        }
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        // Indices from 4 to 7 give 4 vertices. An empty batch leaves lo above hi, so it is given 0
        // and still gets a draw record.
        const std::uint32_t count = b.indexCount ? hi - lo + 1 : 0;
        if (count)
            vertices_.insert(vertices_.end(), list.Vertices().begin() + lo, list.Vertices().begin() + lo + count);
        draws_.push_back(
            {camera, current_.target, b.material, b.texture, first, count, b.indexCount, b.clipped, b.clip});
    }
}

} // namespace engine
