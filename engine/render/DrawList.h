#pragma once
// The geometry of one camera's view, in drawing order: a vertex and index stream and the batches that
// cut it up. Consecutive pieces drawn with the same material and texture join one batch, so sprites
// that share a picture sheet cost one draw call between them. Storage is kept between frames.
#include <cstdint>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/render/RenderVertex.h"

namespace engine {

class Material;
class Texture;

class DrawList {
public:
    struct Batch {
        const Material* material;
        // Bound as the shader's main texture instead of the material's; null keeps the material's.
        const Texture* texture;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        // Drawn only inside clip (pixels of the target, from the bottom left) when clipped.
        bool clipped = false;
        Rect clip;
    };

    // Clears the clip too.
    void Clear();
    // The clip of the pieces appended from now on; pieces join a batch only under the same clip.
    void SetClip(bool clipped, Rect clip = {});
    // Room for vertexCount vertices of a piece whose triangles are indices (numbered from 0 within the
    // piece); the caller fills the returned vertices. Valid until the next Append.
    RenderVertex* Append(const Material* material, const Texture* texture, std::uint32_t vertexCount,
                         const std::uint32_t* indices, std::uint32_t indexCount);
    // Two triangles over corners given counter-clockwise from the bottom left.
    RenderVertex* AppendQuad(const Material* material, const Texture* texture);

    const std::vector<RenderVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<Batch>& Batches() const { return batches_; }

private:
    std::vector<RenderVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    bool clipped_ = false;
    Rect clip_;
};

} // namespace engine
