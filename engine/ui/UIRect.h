#pragma once
// Geometry of UI rectangles (a transform that carries RectData). A rectangle's size is the span of its
// anchors over its parent's size plus its sizeDelta; its pivot sits at its transform's local position,
// which the layout keeps at the anchor point plus anchoredPosition. Under an overlay canvas world space
// is screen pixels, origin bottom left, y up.
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

namespace engine {

class Transform;
struct RectData;

class UIRect {
public:
    // In the object's own units; a transform without RectData has none (zero).
    static Vector2 Size(const Transform& t);
    // The rectangle in the object's local space, its pivot at the origin.
    static Rect LocalRect(const Transform& t);
    // Bottom left, top left, top right, bottom right, in world space.
    static void GetWorldCorners(const Transform& t, Vector3 corners[4]);
    // The axis-aligned box around the world corners, in world x and y.
    static Rect WorldBox(const Transform& t);

    // Where the pivot of a rectangle with these anchors stands before its anchoredPosition, in the local
    // space of a parent rectangle of this pivot and size.
    static Vector2 AnchorPoint(const RectData& r, Vector2 parentPivot, Vector2 parentSize);
    // Puts the transform's local x and y at the anchor point plus anchoredPosition. A local position written
    // through the transform since the last placing is taken back into anchoredPosition first.
    static void Place(Transform& t);
    static void Place(Transform& t, Vector2 parentSize);

    // Writes the anchored position and moves the transform with it at once.
    static void SetAnchoredPosition(Transform& t, Vector2 position);
    // Keeps the anchors and changes sizeDelta so that the size along axis (0 x, 1 y) becomes size.
    static void SetSizeWithCurrentAnchors(Transform& t, int axis, float size);

    // A screen point in the object's local space; false when the object is flattened to nothing (a zero
    // scale), where no point maps back.
    static bool ScreenPointToLocal(const Transform& t, Vector2 screen, Vector2& local);
    static bool ContainsScreenPoint(const Transform& t, Vector2 screen);
};

} // namespace engine
