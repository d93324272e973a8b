#pragma once
// The renderer: turns a world's cameras and renderers into draw calls on a back end. The front end
// (here) finds the cameras in depth order, culls each camera's renderers against its view and layer
// mask, sorts the rest (sorting layer, order in layer, far to near, then material and texture so that
// equals batch, then the order they were enabled) and hands the batched geometry to the back end:
// GLES 3 on the window's context, or the null back end that records what would be drawn.
//
// Per frame: RenderFrame(world), then Present() to show it. ReadPixels reads what was drawn, before
// Present.
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Color32.h"
#include "engine/render/DrawList.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/UIOverlay.h"

namespace engine {

class Camera;
class ImageEffect;
class Material;
class Renderer;
class RenderTexture;
class Texture;
class Window;
class World;

class Graphics {
public:
    enum eBackEnd { BE_NULL, BE_GLES };

    struct FrameStats {
        int cameras = 0;
        int drawCalls = 0;
        int renderers = 0; // drawn, counted once per camera
        int culled = 0;    // outside a camera's view
        int vertices = 0;
        int triangles = 0;
        int passes = 0; // full-screen passes
    };

    // BE_GLES draws on the window's context and needs it; null (logged) when that cannot start.
    static std::unique_ptr<Graphics> Create(eBackEnd kind, Window* window = nullptr);
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    eBackEnd backEnd() const { return kind_; }

    // Draws every camera of the world that is enabled on an active object, then the frame's UI draw
    // list (UILayout's) over the whole screen. The screen's size is Screen's; with no camera the screen
    // is cleared to black first.
    void RenderFrame(World& world);
    // Shows the frame (the GLES back end swaps the window).
    virtual void Present() {}

    // Draws source over all of destination (null: the output of the camera being drawn, or the whole
    // screen outside a camera) through material (null: a plain copy), with source as its main texture.
    void Blit(const Texture* source, RenderTexture* destination, const Material* material = nullptr);

    // Pixels of the screen (source null) or a render target, rows from the bottom. False (logged) for a
    // rectangle outside it, or on a back end that keeps no pixels.
    virtual bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                            std::vector<Color32>& out) = 0;

    const FrameStats& Stats() const { return stats_; }

protected:
    explicit Graphics(eBackEnd kind);

    // The back end's part, called in this order each frame: BeginFrame, then per camera (and per pass)
    // SetTarget, Clear when the camera clears, Draw; then EndFrame.
    virtual bool BeginFrame(int screenWidth, int screenHeight) = 0;
    // target null: the screen. The viewport is in the target's pixels from the bottom left.
    virtual void SetTarget(const RenderTexture* target, int x, int y, int width, int height) = 0;
    // The current viewport only.
    virtual void Clear(Color colour) = 0;
    virtual void Draw(const DrawList& list, const Matrix4x4& viewProjection, const Camera* camera) = 0;
    virtual void EndFrame() = 0;

private:
    struct Item {
        Renderer* renderer;
        Matrix4x4 localToWorld;
        int layer;
        int order;
        float depth; // along the camera's forward axis; farther draws first
        std::uint64_t material;
        std::uint64_t texture;
        std::uint64_t sequence;
    };
    struct Output {
        const RenderTexture* target = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
    };

    void RenderCamera(Camera& camera, World& world);
    void Submit(const DrawList& list, const Matrix4x4& viewProjection, const Camera* camera);
    RenderTexture* AcquireTemporary(int width, int height);

    eBackEnd kind_;
    FrameStats stats_;
    DrawList list_;
    DrawList blitList_;
    UIOverlay overlay_;
    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
    std::vector<ImageEffect*> effects_;
    std::vector<ImageEffect*> effectScratch_;
    // Textures for full-screen passes, kept while each frame uses them (a resize lets the old ones go).
    struct Temporary {
        std::shared_ptr<RenderTexture> texture;
        bool inUse = false;
        bool usedThisFrame = false;
    };
    std::vector<Temporary> temporaries_;
    Output output_; // where a Blit to "null" goes
    int screenWidth_ = 0, screenHeight_ = 0;
};

} // namespace engine
