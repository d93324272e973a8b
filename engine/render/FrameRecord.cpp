/*
 * Records a frame as a run of commands, tells whether two such frames would look the same, and
 * finds how much of a frame lies hidden. Reset starts a frame; SetTarget, Clear and Draw append
 * commands, and Draw also stamps each batch's material and textures into states_. SameAs compares
 * two finished records, while FindCover walks one to find where its last screen-filling opaque
 * quad begins. Draw commands point at lists the record owns, so they hold only until the next
 * Reset.
 */
#include "engine/render/FrameRecord.h"

#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The order of mixing counts, so two textures that trade places alter the stamp.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0x100000001b3ull;
}

std::uint64_t TextureState(std::uint64_t h, const Texture* t) {
    return t ? Mix(Mix(h, t->GpuId()), t->Version()) : Mix(h, 0);
}

// True when a convex quad (corners in order, either winding) holds the point.
bool QuadHolds(const Vector2 (&c)[4], Vector2 p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = c[i], b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge gives zero and is let through. For the square from -1 to 1 and the
        // point (1, 1) the crosses are 4, 0, 0 and 4, so the point is held.
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    // With no sign at all the quad has collapsed, and it covers nothing.
    return sign != 0;
}

// The quad, through the view, covers the whole of clip space's square.
bool CoversView(const DrawList& list, const DrawList::OpaqueQuad& q, const Matrix4x4& viewProjection) {
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 v = list.Vertices()[q.firstVertex + static_cast<std::uint32_t>(i)].position;
        const Vector4 p = viewProjection * Vector4(v.x, v.y, v.z, 1.0f);
        // Behind the eye, or cut by the near or far plane: not worth the trouble.
        if (!(p.w > 0) || p.z < -p.w || p.z > p.w) return false;
        corners[i] = {p.x / p.w, p.y / p.w};
    }
    // A convex shape that holds the square's four corners holds everything between them.
    for (Vector2 v : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
        if (!QuadHolds(corners, v)) return false;
    return true;
}

} // namespace

void FrameRecord::Reset(int screenWidth, int screenHeight) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    commands_.clear();
    states_.clear();
    // The lists stay allocated; only the count goes back, and NewList empties each one as it hands
    // it out again.
    listsUsed_ = 0;
}

void FrameRecord::SetTarget(const RenderTexture* target, int x, int y, int width, int height) {
    Command c;
    c.kind = Command::CMD_TARGET;
    c.target = target;
    // SameAs compares this id and not the pointer, since a new target may land at a freed one's
    // address. Ids start at 1, which leaves 0 to mean the screen.
    c.targetId = target ? target->GpuId() : 0;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    commands_.push_back(c);
}

void FrameRecord::Clear(Color colour) {
    Command c;
    c.kind = Command::CMD_CLEAR;
    c.colour = colour;
    commands_.push_back(c);
}

DrawList& FrameRecord::NewList() {
    if (listsUsed_ == lists_.size()) lists_.push_back(std::make_unique<DrawList>());
    // The lists sit behind pointers, so references already handed out survive the growth of
    // lists_.
    DrawList& list = *lists_[listsUsed_++];
    list.Clear();
    return list;
}

std::uint64_t FrameRecord::StateOf(const DrawList::Batch& b) {
    std::uint64_t h = TextureState(0, b.texture);
    if (const Material* m = b.material) {
        h = Mix(Mix(h, m->version()), m->shader() ? m->shader()->version() : 0);
        for (const Material::TextureSlot& slot : m->Textures()) h = TextureState(h, slot.texture.get());
    }
    return h;
}

void FrameRecord::Draw(const DrawList& list, const Matrix4x4& viewProjection, const Camera* camera) {
    Command c;
    c.kind = Command::CMD_DRAW;
    c.list = &list;
    c.viewProjection = viewProjection;
    c.camera = camera;
    commands_.push_back(c);
    // Stamped now, because a material or texture may change before the next frame is compared with
    // this one.
    for (const DrawList::Batch& b : list.Batches()) states_.push_back(StateOf(b));
}

bool FrameRecord::SameAs(const FrameRecord& other) const {
    if (screenWidth_ != other.screenWidth_ || screenHeight_ != other.screenHeight_) return false;
    if (commands_.size() != other.commands_.size() || states_ != other.states_) return false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& a = commands_[i];
        const Command& b = other.commands_[i];
        if (a.kind != b.kind) return false;
        switch (a.kind) {
        case Command::CMD_TARGET:
            if (a.targetId != b.targetId || a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height)
                return false;
            break;
        case Command::CMD_CLEAR:
            if (!(a.colour == b.colour)) return false;
            break;
        case Command::CMD_DRAW:
            // The geometry comes last, after the cheaper tests have had their chance to settle it.
            if (a.camera != b.camera ||
                std::memcmp(a.viewProjection.m, b.viewProjection.m, sizeof a.viewProjection.m) != 0 ||
                !a.list->SameAs(*b.list))
                return false;
            break;
        }
    }
    return true;
}

FrameRecord::Cover FrameRecord::FindCover() const {
    Cover cover;
    bool wholeScreen = false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Command::CMD_TARGET) {
            // A texture target or a smaller viewport turns this off until the next target that
            // takes in the whole screen.
            wholeScreen =
                !c.target && c.x <= 0 && c.y <= 0 && c.x + c.width >= screenWidth_ && c.y + c.height >= screenHeight_;
            continue;
        }
        if (c.kind != Command::CMD_DRAW || !wholeScreen) continue;
        for (const DrawList::OpaqueQuad& q : c.list->OpaqueQuads()) {
            const DrawList::Batch& b = c.list->Batches()[q.batch];
            if (b.clipped &&
                !(b.clip.XMin() <= 0 && b.clip.YMin() <= 0 && b.clip.XMax() >= static_cast<float>(screenWidth_) &&
                  b.clip.YMax() >= static_cast<float>(screenHeight_)))
                continue;
            // A later cover replaces an earlier one, as it hides more.
            if (CoversView(*c.list, q, c.viewProjection)) cover = {true, i, q.batch, q.firstIndex};
        }
    }
    return cover;
}

} // namespace engine
