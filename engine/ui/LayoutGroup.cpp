/*
 * Gives the layout groups their shared tools: asking an object for its size, counting children,
 * and turning an alignment and a corner position into rectangle data. Positions run down from the
 * top left here, and SetChild converts them to the upward y of the rectangles.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

void LayoutGroup::RegisterType() {
    TypeRegistry::Register<LayoutGroup>("LayoutGroup")
        .Field("paddingLeft", &LayoutGroup::paddingLeft)
        .Field("paddingRight", &LayoutGroup::paddingRight)
        .Field("paddingTop", &LayoutGroup::paddingTop)
        .Field("paddingBottom", &LayoutGroup::paddingBottom)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

// When this returns false, min and preferred are left untouched. A disabled group is passed over,
// so a graphic may answer instead.
bool LayoutGroup::SizesOf(const Transform& t, Vector2& min, Vector2& preferred) {
    const GameObject& obj = *t.gameObject();
    for (const auto& c : obj.Components())
        if (auto* g = dynamic_cast<const LayoutGroup*>(c.get()); g && g->enabled() && !g->IsDestroyed()) {
            g->Sizes(min, preferred);
            return true;
        }
    for (const auto& c : obj.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsDestroyed())
            if (Vector2 p; g->PreferredSize(p)) {
                min = {};
                preferred = p;
                return true;
            }
    return false;
}

int LayoutGroup::ChildCount() const {
    int n = 0;
    ForChildren([&n](Transform&) { ++n; });
    return n;
}

Vector2 LayoutGroup::AlignmentFraction() const {
    int a = static_cast<int>(childAlignment);
    if (a < 0 || a > AL_LOWER_RIGHT) a = AL_UPPER_LEFT;
    // The order of the enum matters: AL_LOWER_CENTER is 7, so 7 % 3 = 1 and 7 / 3 = 2 give (0.5,
    // 1).
    return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::SetChild(Transform& child, float x, float y, Vector2 size) const {
    RectData& r = *child.rect();
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = size;
    // The position is that of the pivot: a 100 by 50 child at (10, 20) with a centred pivot gets
    // (60, -45).
    r.anchoredPosition = {x + size.x * r.pivot.x, -y - size.y * (1 - r.pivot.y)};
    r.placed = false; // the group owns the position: nothing written through the transform is taken back
}

} // namespace engine
