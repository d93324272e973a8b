/*
 * Sizes adds up what the children need, and Arrange shares out the room the group really has; both
 * take each child's figures from ChildSizes, so measuring and arranging agree. Arrange walks the
 * children twice, first to total their heights for the alignment, then to set each rectangle. The
 * height formula must stay the same in both walks, or the stack is aligned by a wrong total.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/base/Mathf.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace engine {

void VerticalLayoutGroup::RegisterType() {
    TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);
}

// On an uncontrolled axis both results are the child's own size. On a controlled one the preferred
// size is raised to the smallest, so a child asking for 30 at least and 20 preferably reports 30
// twice.
void VerticalLayoutGroup::ChildSizes(const Transform& child, Vector2& min, Vector2& preferred) const {
    Vector2 own = UIRect::Size(child);
    Vector2 askedMin, asked;
    if (!SizesOf(child, askedMin, asked)) askedMin = asked = {};
    min = {childControlWidth ? askedMin.x : own.x, childControlHeight ? askedMin.y : own.y};
    preferred = {childControlWidth ? std::max(asked.x, askedMin.x) : own.x,
                 childControlHeight ? std::max(asked.y, askedMin.y) : own.y};
}

void VerticalLayoutGroup::Sizes(Vector2& min, Vector2& preferred) const {
    min = preferred = {};
    int n = 0;
    ForChildren([&](const Transform& child) {
        Vector2 cm, cp;
        ChildSizes(child, cm, cp);
        min.x = std::max(min.x, cm.x);
        preferred.x = std::max(preferred.x, cp.x);
        min.y += cm.y;
        preferred.y += cp.y;
        ++n;
    });
    // Gaps lie only between children: three children with spacing 10 add 20, and one child or none
    // adds nothing.
    float gaps = n > 1 ? spacing * static_cast<float>(n - 1) : 0.0f;
    min += Vector2{paddingLeft + paddingRight, paddingTop + paddingBottom + gaps};
    preferred += Vector2{paddingLeft + paddingRight, paddingTop + paddingBottom + gaps};
}

void VerticalLayoutGroup::Arrange() {
    const Transform& self = *transform();
    Vector2 size = UIRect::Size(self);
    Vector2 align = AlignmentFraction();
    Vector2 totalMin, totalPref;
    Sizes(totalMin, totalPref);
    int n = ChildCount();
    float innerWidth = size.x - paddingLeft - paddingRight;

    // Heights: squeezed between smallest and preferred when short of room, grown by force-expand when not.
    float squeeze = -1; // 0..1 between smallest and preferred; -1 when there is room for preferred
    float extraEach = 0;
    if (childControlHeight) {
        // The totals include padding and gaps, so they compare with the full height. Totals of 100
        // and 200 at height 150 give a squeeze of 0.5, and a child of 20 to 60 becomes 40.
        if (size.y < totalPref.y) squeeze = Mathf::InverseLerp(totalMin.y, totalPref.y, size.y);
        else if (childForceExpandHeight && n > 0) extraEach = (size.y - totalPref.y) / static_cast<float>(n);
    }
    float used = 0;
    ForChildren([&](const Transform& child) {
        Vector2 cm, cp;
        ChildSizes(child, cm, cp);
        used += squeeze >= 0 ? Mathf::Lerp(cm.y, cp.y, squeeze) : cp.y + extraEach;
    });
    used += n > 1 ? spacing * static_cast<float>(n - 1) : 0.0f;
    float innerHeight = size.y - paddingTop - paddingBottom;
    // Spare height moves the whole stack down by the fraction align.y; a stack that is too tall
    // starts at the top padding.
    float y = paddingTop + std::max(0.0f, innerHeight - used) * align.y;

    ForChildren([&](Transform& child) {
        Vector2 cm, cp;
        ChildSizes(child, cm, cp);
        float h = squeeze >= 0 ? Mathf::Lerp(cm.y, cp.y, squeeze) : cp.y + extraEach;
        float w = cp.x;
        // Without force-expand, an inner width of 300 gives a child of 50 to 120 its 120. The
        // inner max keeps the upper bound from falling below the lower, which std::clamp requires.
        if (childControlWidth)
            w = childForceExpandWidth ? std::max(cm.x, innerWidth) : std::clamp(innerWidth, cm.x, std::max(cm.x, cp.x));
        float x = paddingLeft + (innerWidth - w) * align.x;
        SetChild(child, x, y, {w, h});
        y += h + spacing;
    });
}

} // namespace engine
