/*
 * Builds each frame as a record of commands and sends it to the back end only when it differs from
 * the one on show. BuildFrame runs the cameras in order, each through RenderCamera and its image
 * effects, then adds the UI. DrawFrame compares the result with shown_, replays it through the
 * back end's virtual calls if needed and swaps the two records; Present then shows it. They run in
 * that order each frame: built_ carries the word from BuildFrame to DrawFrame, and unpresented_
 * from DrawFrame to Present.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesGraphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/NullGraphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameActivity.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

// Outside when all eight corners lie beyond one of the six clip planes.
bool OutsideView(const Bounds& b, const Matrix4x4& viewProjection) {
    Vector3 lo = b.Min(), hi = b.Max();
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 is binary 101, so high x, low y, high z.
        Vector4 p = viewProjection * Vector4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
        // Compared with w before any division, so corners behind the eye need no special case.
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    // The eight must share a plane. A box whose corners are outside by different planes is kept,
    // which at worst draws something unseen.
    for (int n : outside)
        if (n == 8) return true;
    return false;
}

const Material& BlitMaterial() {
    static const Material m(Shader::Find("Blit"), "Blit");
    return m;
}

} // namespace

std::unique_ptr<Graphics> Graphics::Create(eBackEnd kind, Window* window) {
    if (kind == BE_NULL) return std::make_unique<NullGraphics>();
    if (!window) {
        Log::Error("the GLES renderer needs a window");
        return nullptr;
    }
    return GlesGraphics::Create(*window);
}

Graphics::Graphics(eBackEnd kind) : kind_(kind) {}

Graphics::~Graphics() = default;

void Graphics::BuildFrame(World& world) {
    // Stays false if nothing can be shown, and DrawFrame then does nothing.
    built_ = false;
    stats_ = FrameStats{};
    screenWidth_ = Screen::Width();
    screenHeight_ = Screen::Height();
    // Visibility is worked out afresh; RenderCamera turns it on for what it emits.
    for (Renderer* r : Renderer::Live()) r->SetVisible(false);
    if (!CanShow()) {
        // What shows again must be drawn whole.
        invalidated_ = true;
        return;
    }
    // The record may match the last one, but there is no picture left to keep, so it must be
    // replayed.
    if (TakePictureLost()) invalidated_ = true;
    building_->Reset(screenWidth_, screenHeight_);

    cameras_.clear();
    for (Camera* c : Camera::Live())
        if (c->gameObject()->world() == &world) cameras_.push_back(c);
    // Enable order breaks ties, so the order is total and a plain sort (which allocates nothing) will do.
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->enableSequence() < b->enableSequence();
    });
    if (cameras_.empty()) {
        // With no camera to clear the screen, the old picture would otherwise stay under the UI.
        building_->SetTarget(nullptr, 0, 0, screenWidth_, screenHeight_);
        building_->Clear(Color::Black());
    }
    // A camera-begin handler may disable cameras; each is checked again as its turn comes.
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        Camera* cam = cameras_[i];
        // Only the pointer is compared, so a camera that is already gone is not touched.
        if (std::find(Camera::Live().begin(), Camera::Live().end(), cam) == Camera::Live().end()) continue;
        RenderCamera(*cam, world);
    }
    DrawList& ui = building_->NewList();
    overlay_.Build(UILayout::DrawList(), ui);
    if (!ui.Batches().empty()) {
        building_->SetTarget(nullptr, 0, 0, screenWidth_, screenHeight_);
        const auto w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
        // One unit is one pixel here, with the origin at the bottom left.
        Submit(ui, Matrix4x4::Ortho(0, w, 0, h, -1, 1), nullptr);
    }
    built_ = true;
}

void Graphics::DrawFrame(const DrawList* overScreen) {
    if (!built_) return; // nothing could be seen
    built_ = false;
    if (overScreen && !overScreen->Batches().empty()) {
        DrawList& over = building_->NewList();
        // Copied, because the record is compared again next frame, when the caller's list may have
        // changed or gone.
        over = *overScreen;
        building_->SetTarget(nullptr, 0, 0, screenWidth_, screenHeight_);
        const auto w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
        Submit(over, Matrix4x4::Ortho(0, w, 0, h, -1, 1), nullptr);
        // Frames with an extra list are drawn each time, without comparing.
        invalidated_ = true;
    }
    // The comparison comes last, as it is the costly part.
    const bool changed = invalidated_ || !anyDrawn_ || !building_->SameAs(*shown_);
    // If the replay fails the flags and shown_ stay as they were, so the next frame tries again.
    if (changed && Replay(*building_)) {
        // The drawn frame becomes the one to compare with, and the older record's storage serves
        // the next build.
        std::swap(building_, shown_);
        anyDrawn_ = true;
        invalidated_ = false;
        unpresented_ = true;
        stats_.drawn = true;
        FrameActivity::Drawn();
    }
    output_ = Output{};
    // Temporaries this frame had no use for are freed; the others become available again.
    std::erase_if(temporaries_, [](const Temporary& t) { return !t.usedThisFrame; });
    for (Temporary& t : temporaries_) t.inUse = t.usedThisFrame = false;
}

bool Graphics::Replay(const FrameRecord& frame) {
    if (!BeginFrame(screenWidth_, screenHeight_)) return false;
    const FrameRecord::Cover cover = frame.FindCover();
    bool toScreen = false;
    const auto& commands = frame.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const FrameRecord::Command& c = commands[i];
        // Before the cover, whatever goes to the screen would be drawn over whole.
        const bool hidden = cover.found && toScreen && i < cover.command;
        switch (c.kind) {
        case FrameRecord::Command::CMD_TARGET:
            toScreen = !c.target;
            // Set even ahead of the cover, since the covering draw needs its target in place.
            // Draws into textures go ahead too, as later passes may read them.
            SetTarget(c.target, c.x, c.y, c.width, c.height);
            break;
        case FrameRecord::Command::CMD_CLEAR:
            if (hidden) ++stats_.hidden;
            else Clear(c.colour);
            break;
        case FrameRecord::Command::CMD_DRAW:
            if (hidden) {
                stats_.hidden += static_cast<int>(c.list->Batches().size());
            } else if (cover.found && i == cover.command) {
                // With the cover in batch 3, batches 0 to 2 count as hidden and drawing starts
                // inside batch 3.
                stats_.hidden += static_cast<int>(cover.batch);
                Draw(*c.list, c.viewProjection, c.camera, cover.batch, cover.firstIndex);
            } else {
                Draw(*c.list, c.viewProjection, c.camera, 0, 0);
            }
            break;
        }
    }
    EndFrame();
    return true;
}

void Graphics::Present() {
    // A frame that was not redrawn is not swapped either; the picture already on show stays.
    if (!unpresented_) return;
    unpresented_ = false;
    Show();
}

// A temporary stays taken until DrawFrame ends, so no two requests in a frame share one. The
// search starts at the front, so a frame that asks for the same sizes in the same order gets the
// same targets with the same ids, and can compare equal to the last.
RenderTexture* Graphics::AcquireTemporary(int width, int height) {
    for (Temporary& t : temporaries_)
        if (!t.inUse && t.texture->width() == width && t.texture->height() == height) {
            t.inUse = t.usedThisFrame = true;
            return t.texture.get();
        }
    temporaries_.push_back({std::make_shared<RenderTexture>("pass", width, height), true, true});
    return temporaries_.back().texture.get();
}

// Counts what was built, whether or not it is then drawn; an empty list leaves no command.
void Graphics::Submit(const DrawList& list, const Matrix4x4& viewProjection, const Camera* camera) {
    if (list.Batches().empty()) return;
    stats_.drawCalls += static_cast<int>(list.Batches().size());
    stats_.vertices += static_cast<int>(list.Vertices().size());
    stats_.triangles += static_cast<int>(list.Indices().size() / 3);
    building_->Draw(list, viewProjection, camera);
}

void Graphics::RenderCamera(Camera& cam, World& world) {
    Camera::OnBeginRendering().Invoke(cam);
    // The handler may just have disabled this very camera.
    if (!cam.isActiveAndEnabled()) return;
    const Rect px = cam.pixelRect();
    const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    const int w = static_cast<int>(px.width), h = static_cast<int>(px.height);
    if (w <= 0 || h <= 0) return;
    ++stats_.cameras;

    effectScratch_.clear();
    effects_.clear();
    cam.gameObject()->GetComponents<ImageEffect>(effectScratch_);
    for (ImageEffect* e : effectScratch_)
        if (e->isActiveAndEnabled()) effects_.push_back(e);

    // Where the finished picture goes; a null target is the screen.
    const Output final{cam.targetTexture.get(), x, y, w, h};
    // With effects, the scene is first drawn into a texture of the viewport's size, from its own
    // corner.
    RenderTexture* scene = effects_.empty() ? nullptr : AcquireTemporary(w, h);
    if (scene) building_->SetTarget(scene, 0, 0, w, h);
    else building_->SetTarget(final.target, x, y, w, h);
    // With other flags, what the target already holds stays underneath.
    if (cam.clearFlags == Camera::CF_SOLID_COLOR) building_->Clear(cam.backgroundColor);

    const Matrix4x4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    const Vector3 camPos = cam.transform()->position();
    const Vector3 forward = cam.transform()->forward();
    const Vector3 right = cam.transform()->right(), up = cam.transform()->up();

    items_.clear();
    for (Renderer* r : Renderer::Live()) {
        GameObject* obj = r->gameObject();
        if (obj->world() != &world) continue;
        const int layer = obj->layer();
        // The range test guards the shift, which is undefined from 32 up. A mask of 5, binary 101,
        // shows layers 0 and 2.
        if (layer < 0 || layer > 31 || ((static_cast<unsigned>(cam.cullingMask) >> layer) & 1u) == 0) continue;
        Item item{r, Matrix4x4::LocalToWorld(*obj->transform()), 0, 0, 0, 0, 0, 0};
        Bounds b;
        if (!r->GetWorldBounds(item.localToWorld, b)) continue;
        if (OutsideView(b, viewProjection)) {
            ++stats_.culled;
            continue;
        }
        if (r->willRender.Count() > 0) {
            r->willRender.Invoke(cam);
            // The handler may have moved the object, so the matrix and bounds are taken again.
            item.localToWorld = Matrix4x4::LocalToWorld(*obj->transform());
            if (!r->GetWorldBounds(item.localToWorld, b)) continue;
        }
        const Material* mat = r->DrawMaterial(0);
        const Texture* tex = r->BatchTexture();
        item.layer = r->sortingLayerIndex();
        item.order = r->sortingOrder;
        // Distance along the view direction, not from the eye, so things side by side on a plane
        // facing the camera tie.
        item.depth = Vector3::Dot(b.center - camPos, forward);
        item.material = mat ? mat->id() : 0;
        item.texture = tex ? tex->GpuId() : 0;
        item.sequence = r->enableSequence();
        items_.push_back(item);
    }
    // Layer and order come first, then the farther item, so that of depths 10 and 4 the one at 4
    // lands on top. Ties go by material and texture, which puts like beside like, and last by
    // enable order, so the result is the same each frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.material != b.material) return a.material < b.material;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.sequence < b.sequence;
    });

    DrawList& list = building_->NewList();
    for (const Item& item : items_) {
        item.renderer->Emit(list, RenderView{&cam, item.localToWorld, camPos, forward, right, up});
        item.renderer->SetVisible(true);
    }
    stats_.renderers += static_cast<int>(items_.size());
    Submit(list, viewProjection, &cam);

    if (!scene) return;
    // The passes: each reads the previous picture; the last writes to the camera's output.
    RenderTexture* source = scene;
    // With three effects the picture goes from scene to a second temporary, to a third, and then
    // to the output.
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        const bool last = i + 1 == effects_.size();
        RenderTexture* destination = last ? nullptr : AcquireTemporary(w, h);
        // Set before each effect, so that a Blit with no destination finds the camera's output.
        output_ = final;
        effects_[i]->OnRenderImage(*this, *source, destination);
        if (!last) source = destination;
    }
    // Outside the passes, a Blit with no destination goes to the whole screen.
    output_ = Output{};
}

void Graphics::Blit(const Texture* source, RenderTexture* destination, const Material* material) {
    if (destination) {
        building_->SetTarget(destination, 0, 0, destination->width(), destination->height());
    } else if (output_.width > 0) {
        building_->SetTarget(output_.target, output_.x, output_.y, output_.width, output_.height);
    } else {
        building_->SetTarget(nullptr, 0, 0, screenWidth_, screenHeight_);
    }
    ++stats_.passes;
    DrawList& pass = building_->NewList();
    // A null material falls back on the plain shared one.
    RenderVertex* v = pass.AppendQuad(material ? material : &BlitMaterial(), source);
    // Clip space straight away: the identity takes it to the screen.
    v[0] = {{-1, -1, 0}, {0, 0}};
    // The corners run counter-clockwise from the bottom left, with texture coordinates from 0 to 1
    // to match, so the source fills the viewport whatever its size.
    v[1] = {{1, -1, 0}, {1, 0}};
    v[2] = {{1, 1, 0}, {1, 1}};
    v[3] = {{-1, 1, 0}, {0, 1}};
    Submit(pass, Matrix4x4::Identity(), nullptr);
}

} // namespace engine
