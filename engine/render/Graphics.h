#pragma once
// The renderer: turns a world's cameras and renderers into draw calls on a back end. The front end
// (here) finds the cameras in depth order, culls each camera's renderers against its view and layer
// mask, sorts the rest (sorting layer, order in layer, far to near, then material and texture so that
// equals batch, then the order they were enabled) and hands the batched geometry to the back end:
// GLES 3 on the window's context, or the null back end that records what would be drawn.
//
// Per frame: RenderFrame(world), then Present() to show it. ReadPixels reads what was drawn, before
// Present.
//
// The front end builds the whole frame first and hands it to the back end only when it differs from
// the last frame drawn (geometry, targets, clears, materials and textures by version); a frame that
// shows no change draws and presents nothing, and the picture drawn last stays. The back end then draws
// nothing that an opaque quad over the whole screen hides, clears included, and draws opaque pieces
// without blending. Materials are read when the frame is handed over, after every camera-begin handler
// and image effect of the frame has run.
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Color32.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRecord.h"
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
    enum eBackEnd {
        BE_NULL,
        BE_GLES
    };

    struct FrameStats {
        int cameras = 0;
        int drawCalls = 0;
        int renderers = 0; // drawn, counted once per camera
        int culled = 0;    // outside a camera's view
        int vertices = 0;
        int triangles = 0;
        int passes = 0;     // full-screen passes
        bool drawn = false; // the frame differed from the last one drawn, and was drawn
        int hidden = 0;     // draw calls and clears left out under an opaque quad over the whole screen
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
    void RenderFrame(World& world) {
        BuildFrame(world);
        DrawFrame(nullptr);
    }
    // RenderFrame in two steps, so that the debug overlay (which runs after the render) goes into the same
    // frame: BuildFrame builds the picture; DrawFrame puts overScreen (screen pixels from the bottom left)
    // over it and draws it when it changed. A frame with something over the screen always counts as changed.
    void BuildFrame(World& world);
    void DrawFrame(const DrawList* overScreen);
    // Shows the frame drawn since the last Present (the GLES back end swaps the window); nothing when the
    // frames since showed no change.
    void Present();
    // The next frame is drawn though nothing in it changed (the window lost its picture).
    void Invalidate() { invalidated_ = true; }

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

    // The back end's part, called in this order for each frame that changed: BeginFrame, then per camera
    // (and per pass) SetTarget, Clear when the camera clears, Draw; then EndFrame.
    virtual bool BeginFrame(int screenWidth, int screenHeight) = 0;
    // target null: the screen. The viewport is in the target's pixels from the bottom left.
    virtual void SetTarget(const RenderTexture* target, int x, int y, int width, int height) = 0;
    // The current viewport only.
    virtual void Clear(Color colour) = 0;
    // The list's batches from firstBatch on, that one from its index firstIndex (the rest lie hidden).
    virtual void Draw(const DrawList& list, const Matrix4x4& viewProjection, const Camera* camera,
                      std::size_t firstBatch, std::uint32_t firstIndex) = 0;
    virtual void EndFrame() = 0;
    // Shows the frame drawn last.
    virtual void Show() {}
    // False while nothing can be seen (a minimised or hidden window): the frame is not even built.
    virtual bool CanShow() const { return true; }
    // True once after the output lost its picture (a window uncovered): the frame is drawn whole.
    virtual bool TakePictureLost() { return false; }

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
    // Hands the recorded frame to the back end; false when BeginFrame refused.
    bool Replay(const FrameRecord& frame);
    RenderTexture* AcquireTemporary(int width, int height);

    eBackEnd kind_;
    FrameStats stats_;
    // The frame being built and the last one drawn; swapped when a frame is drawn.
    FrameRecord frames_[2];
    FrameRecord* building_ = &frames_[0];
    FrameRecord* shown_ = &frames_[1];
    bool anyDrawn_ = false;    // shown_ holds a frame
    bool invalidated_ = false; // draw the next frame even if it shows no change
    bool unpresented_ = false; // drawn since the last Present
    bool built_ = false;       // BuildFrame built a frame that DrawFrame has not drawn yet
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
