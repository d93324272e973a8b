#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clipped_ = false;
    clip_ = Rect();
}

void DrawList::SetClip(bool clipped, Rect clip) {
    clipped_ = clipped;
    clip_ = clipped ? clip : Rect();
}

RenderVertex* DrawList::Append(const Material* material, const Texture* texture, std::uint32_t vertexCount,
                               const std::uint32_t* indices, std::uint32_t indexCount) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const auto first = static_cast<std::uint32_t>(indices_.size());
    vertices_.resize(vertices_.size() + vertexCount);
    for (std::uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    const Batch* last = batches_.empty() ? nullptr : &batches_.back();
    if (last && last->material == material && last->texture == texture && last->clipped == clipped_ && last->clip == clip_)
        batches_.back().indexCount += indexCount;
    else
        batches_.push_back({material, texture, first, indexCount, clipped_, clip_});
    return vertices_.data() + base;
}

RenderVertex* DrawList::AppendQuad(const Material* material, const Texture* texture) {
    static const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    return Append(material, texture, 4, quad, 6);
}

} // namespace engine
