/*
 * Draws a sprite or a plain rectangle as quads in the object's local rectangle. Emit chooses
 * between a plain quad, a sliced set of up to nine and a single sprite quad, with sizes and UVs
 * from the cached picture metrics. PreferredSize and SetNativeSize read the same metrics, so
 * layout and drawing follow the active sprite together.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Image::RegisterType() {
    TypeRegistry::Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

namespace {
// 200 pixels per unit gives 0.5 canvas units a pixel; a value of zero or less falls back to 1.
float UnitsPerPixel(const UIPictures::Metrics& m) { return m.pixelsPerUnit > 0 ? 100.0f / m.pixelsPerUnit : 1.0f; }
} // namespace

void Image::SetOverrideSprite(const std::string& name) {
    if (overrideSprite_ != name) overrideSprite_ = name;
}

// Looks the picture up again only when the active name or the pictures' generation changes. A
// failed lookup is remembered too. The returned reference is to the member, which the next lookup
// overwrites.
const UIPictures::Metrics& Image::Metrics(bool& known) {
    const std::string& name = activeSprite();
    if (cachedGeneration_ != UIPictures::Generation() || cachedName_ != name) {
        cachedKnown_ = UIPictures::Find(name, metrics_);
        cachedName_ = name;
        cachedGeneration_ = UIPictures::Generation();
    }
    known = cachedKnown_;
    return metrics_;
}

bool Image::PreferredSize(Vector2& out) {
    bool known = false;
    const UIPictures::Metrics& m = Metrics(known);
    if (!known) return false;
    out = m.size * UnitsPerPixel(m);
    return true;
}

void Image::SetNativeSize() {
    Vector2 size;
    // An unknown sprite leaves the rectangle as it was.
    if (!PreferredSize(size)) return;
    UIRect::SetSizeWithCurrentAnchors(*transform(), 0, size.x);
    UIRect::SetSizeWithCurrentAnchors(*transform(), 1, size.y);
}

void Image::Emit(UIDrawList& list, const UIDrawList::State& state) {
    Color c = FinalColor(state);
    Rect r = UIRect::LocalRect(*transform());
    const std::string& name = activeSprite();
    if (name.empty()) {
        EmitRect(list, state, r, {0, 0, 1, 1}, c);
        return;
    }
    bool known = false;
    const UIPictures::Metrics& m = Metrics(known);
    // A sliced image whose sprite has no border is drawn as a simple one, preserveAspect included.
    if (imageType == IT_SLICED && (m.border.x > 0 || m.border.y > 0 || m.border.z > 0 || m.border.w > 0)) {
        EmitSliced(list, state, r, m, c);
        return;
    }
    if (preserveAspect && m.size.x > 0 && m.size.y > 0 && r.width > 0 && r.height > 0) {
        float spriteRatio = m.size.x / m.size.y;
        float rectRatio = r.width / r.height;
        const Vector2 pivot = transform()->rect()->pivot;
        // A 200 by 100 sprite in a 100 by 100 rectangle has ratio 2 against 1, so the height
        // becomes 50 and the spare 50 is split by the pivot: 25 below at pivot 0.5.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    UIDrawList::Quad& q = EmitRect(list, state, r, m.uv, c);
    q.source = UIDrawList::SRC_SPRITE;
    // The quad points at this component's own string, so the string must stay in place until the
    // list has been used.
    q.picture = &name;
}

// Cuts the rectangle and the UVs at the four borders into a 3 by 3 grid. Borders are in sprite
// pixels: x left, y bottom, z right, w top.
void Image::EmitSliced(UIDrawList& list, const UIDrawList::State& state, Rect r, const UIPictures::Metrics& m,
                       Color c) {
    const std::string& name = activeSprite();
    float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
    float k = UnitsPerPixel(m) / multiplier;
    float left = m.border.x * k, bottom = m.border.y * k, right = m.border.z * k, top = m.border.w * k;
    // A rectangle smaller than its borders shrinks them in proportion instead of folding over.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving no middle
        // column.
        float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    float du = m.size.x > 0 ? m.uv.width / m.size.x : 0.0f;
    float dv = m.size.y > 0 ? m.uv.height / m.size.y : 0.0f;
    // The UV cuts use the unscaled border, so a shrunken corner still shows its whole piece of the
    // sprite.
    float us[4] = {m.uv.XMin(), m.uv.XMin() + m.border.x * du, m.uv.XMax() - m.border.z * du, m.uv.XMax()};
    float vs[4] = {m.uv.YMin(), m.uv.YMin() + m.border.y * dv, m.uv.YMax() - m.border.w * dv, m.uv.YMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue; // a border of zero width
            UIDrawList::Quad& q = EmitRect(list, state, {xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]},
                                           {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, c);
            q.source = UIDrawList::SRC_SPRITE;
            q.picture = &name;
        }
    }
}

} // namespace engine
