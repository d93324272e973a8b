#pragma once
// The back end for headless runs and tests: draws nothing, keeps no pixels, and records each draw call
// of the last frame drawn with what it would have drawn.
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

class NullGraphics : public Graphics {
public:
    struct DrawRecord {
        const Camera* camera;        // null for a full-screen pass
        const RenderTexture* target; // null: the screen
        const Material* material;
        const Texture* texture;    // the main texture bound instead of the material's, or null
        std::uint32_t firstVertex; // into Vertices()
        std::uint32_t vertexCount;
        std::uint32_t indexCount;
        bool clipped;
        Rect clip;
    };
    struct ClearRecord {
        const RenderTexture* target;
        int x, y, width, height;
        Color colour;
    };

    NullGraphics() : Graphics(BE_NULL) {}

    // Always false: nothing is kept.
    bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                    std::vector<Color32>& out) override;

    // Of the last frame (and of passes drawn since), in drawing order. Pointers stay valid while the
    // things they point to do.
    const std::vector<DrawRecord>& Draws() const { return draws_; }
    const std::vector<ClearRecord>& Clears() const { return clears_; }
    // Every vertex drawn, in world space (clip space for passes), in drawing order.
    const std::vector<RenderVertex>& Vertices() const { return vertices_; }

protected:
    bool BeginFrame(int screenWidth, int screenHeight) override;
    void SetTarget(const RenderTexture* target, int x, int y, int width, int height) override;
    void Clear(Color colour) override;
    void Draw(const DrawList& list, const Matrix4x4& viewProjection, const Camera* camera, std::size_t firstBatch,
              std::uint32_t firstIndex) override;
    void EndFrame() override {}

private:
    std::vector<DrawRecord> draws_;
    std::vector<ClearRecord> clears_;
    std::vector<RenderVertex> vertices_;
    ClearRecord current_{};
};

} // namespace engine
