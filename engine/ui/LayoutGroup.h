#pragma once
// The base of the layout groups: each layout pass it sets the rectangles of its active children (anchors
// at its top left, sizes and positions), inside its padding and by its alignment. Children it arranges
// are its to place: a position written through a child's transform does not survive the next pass.
#include "engine/base/EnumLast.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

class LayoutGroup : public Component {
public:
    enum eAlignment {
        AL_UPPER_LEFT,
        AL_UPPER_CENTER,
        AL_UPPER_RIGHT,
        AL_MIDDLE_LEFT,
        AL_MIDDLE_CENTER,
        AL_MIDDLE_RIGHT,
        AL_LOWER_LEFT,
        AL_LOWER_CENTER,
        AL_LOWER_RIGHT,
    };

    // Canvas units.
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    eAlignment childAlignment = AL_UPPER_LEFT;

    virtual void Arrange() = 0;
    // The smallest and the preferred size of its contents, padding included, canvas units.
    virtual void Sizes(Vector2& min, Vector2& preferred) const = 0;

    // What an object asks for when a group or a size fitter sizes it: its own layout group's sizes, else
    // (smallest 0) the preferred size of its first graphic that has one; false when it has neither.
    static bool SizesOf(const Transform& t, Vector2& min, Vector2& preferred);

    static void RegisterType();

protected:
    // Active children with a rectangle, in order; visit returns nothing.
    template <typename F> void ForChildren(F visit) const;
    int ChildCount() const;
    // 0 left (or upper), 0.5 centre, 1 right (or lower).
    Vector2 AlignmentFraction() const;
    // Gives a child top-left anchors, a size, and its top-left corner at (x, y) from this rectangle's top left.
    void SetChild(Transform& child, float x, float y, Vector2 size) const;
};

template <> struct EnumLast<LayoutGroup::eAlignment> { static constexpr auto value = LayoutGroup::AL_LOWER_RIGHT; };

} // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <typename F> void LayoutGroup::ForChildren(F visit) const {
    for (Transform* child : gameObject()->transform()->children())
        if (child->rect() && child->gameObject()->activeInHierarchy()) visit(*child);
}
} // namespace engine
