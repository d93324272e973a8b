#pragma once
// The geometry of one camera's view, in drawing order: a vertex and index stream and the batches that
// cut it up. Consecutive pieces drawn with the same material and texture join one batch, so sprites
// that share a picture sheet cost one draw call between them. A piece that hides what lies below it
// (an opaque picture, tinted opaque) starts a batch of its own kind, drawn without blending; its quads
// are noted so the renderer can skip whatever a quad covering the whole screen would hide. Storage is
// kept between frames.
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
        // Every piece of it hides what lies below: drawn without blending.
        bool opaque = false;
        bool operator==(const Batch&) const = default;
    };
    // An opaque quad: the index of its batch, its first index and its first vertex.
    struct OpaqueQuad {
        std::uint32_t batch;
        std::uint32_t firstIndex;
        std::uint32_t firstVertex;
    };

    // Clears the clip too.
    void Clear();
    // The clip of the pieces appended from now on; pieces join a batch only under the same clip.
    void SetClip(bool clipped, Rect clip = {});
    // Room for vertexCount vertices of a piece whose triangles are indices (numbered from 0 within the
    // piece); the caller fills the returned vertices. opaqueColours: every vertex colour the caller will
    // write has full alpha (the piece is then opaque when its shader, material and texture are). Valid
    // until the next Append.
    RenderVertex* Append(const Material* material, const Texture* texture, std::uint32_t vertexCount,
                         const std::uint32_t* indices, std::uint32_t indexCount, bool opaqueColours = false);
    // Two triangles over corners given counter-clockwise from the bottom left.
    RenderVertex* AppendQuad(const Material* material, const Texture* texture, bool opaqueColours = false);

    // Whether a piece drawn with these hides what lies below it.
    static bool IsOpaque(const Material* material, const Texture* texture, bool opaqueColours);

    const std::vector<RenderVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<Batch>& Batches() const { return batches_; }
    const std::vector<OpaqueQuad>& OpaqueQuads() const { return opaqueQuads_; }

    // The same geometry in the same batches (materials and textures by identity).
    bool SameAs(const DrawList& other) const;

private:
    std::vector<RenderVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<OpaqueQuad> opaqueQuads_;
    bool clipped_ = false;
    Rect clip_;
};

} // namespace engine
