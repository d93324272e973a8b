/*
 * Collects pieces into shared vertex and index streams and extends the last batch or opens a new
 * one as each arrives. Append does the work for AppendQuad, which also records the quads that
 * IsOpaque accepts. The current clip is state set beforehand and copied into each new batch, so
 * SetClip has to come before the pieces it governs.
 */
#include "engine/render/DrawList.h"

#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    opaqueQuads_.clear();
    clipped_ = false;
    clip_ = Rect();
}

void DrawList::SetClip(bool clipped, Rect clip) {
    clipped_ = clipped;
    // An unclipped rect is reset so that leftover values cannot make two unclipped batches compare
    // as different.
    clip_ = clipped ? clip : Rect();
}

bool DrawList::IsOpaque(const Material* material, const Texture* texture, bool opaqueColours) {
    if (!material || !material->shader()) return false;
    const Shader& shader = *material->shader();
    if (shader.blend() == Shader::BL_OPAQUE) return true;
    // With alpha blending, the result is opaque only if every factor is: vertex colours, material
    // colour and texture, and only for a shader whose alphaOfInputs() holds.
    if (!opaqueColours || shader.blend() != Shader::BL_ALPHA || !shader.alphaOfInputs()) return false;
    if (material->color().a < 1.0f) return false;
    // The batch's texture takes precedence; without one, the material's own slot is what gets
    // drawn.
    if (!texture) {
        const Material::TextureSlot* slot = material->FindTexture(shader.mainTextureProperty());
        texture = slot ? slot->texture.get() : nullptr;
    }
    // No texture samples white.
    return !texture || texture->IsOpaque();
}

RenderVertex* DrawList::Append(const Material* material, const Texture* texture, std::uint32_t vertexCount,
                               const std::uint32_t* indices, std::uint32_t indexCount, bool opaqueColours) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const auto first = static_cast<std::uint32_t>(indices_.size());
    const bool opaque = IsOpaque(material, texture, opaqueColours);
    vertices_.resize(vertices_.size() + vertexCount);
    // Indices are shifted from piece to stream numbering: a second quad starts at vertex 4, so 0,
    // 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
    for (std::uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    // Only the last batch may grow, because joining an earlier one would change the drawing order.
    const Batch* last = batches_.empty() ? nullptr : &batches_.back();
    if (last && last->material == material && last->texture == texture && last->clipped == clipped_ &&
        last->clip == clip_ && last->opaque == opaque)
        batches_.back().indexCount += indexCount;
    else batches_.push_back({material, texture, first, indexCount, clipped_, clip_, opaque});
    return vertices_.data() + base;
}

RenderVertex* DrawList::AppendQuad(const Material* material, const Texture* texture, bool opaqueColours) {
    static const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    // Both positions are taken before Append enlarges the streams. The batch's own firstIndex
    // would not do, since the quad may have joined a batch already holding others.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const auto first = static_cast<std::uint32_t>(indices_.size());
    RenderVertex* v = Append(material, texture, 4, quad, 6, opaqueColours);
    if (batches_.back().opaque) opaqueQuads_.push_back({static_cast<std::uint32_t>(batches_.size() - 1), first, base});
    return v;
}

bool DrawList::SameAs(const DrawList& other) const {
    // Vertices are plain floats and bytes without padding, so their bytes compare as well as their values.
    static_assert(sizeof(RenderVertex) == 24);
    // The cheap size checks come first, and equal vertex counts keep memcmp within both buffers.
    // The empty case is split off because data() may then be null. Comparing bytes makes 0.0 and
    // -0.0 count as different.
    return batches_ == other.batches_ && vertices_.size() == other.vertices_.size() && indices_ == other.indices_ &&
           (vertices_.empty() ||
            std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(RenderVertex)) == 0);
}

} // namespace engine
