/*
 * Turns anchors, pivots and size deltas into sizes, local positions and screen tests. Sizes are
 * computed on demand by walking up the parents, while positions are written to the transform by
 * Place, which also remembers what it wrote. That memory lets game code move a rectangle through
 * its transform without the next layout pass undoing it. Parents should be placed before anything
 * relies on the world corners of their children.
 */
#include "engine/ui/UIRect.h"

#include "engine/scene/Transform.h"

namespace engine {

namespace {
Vector2 ParentSize(const Transform& t) {
    const Transform* p = t.parent();
    return p && p->rect() ? UIRect::Size(*p) : Vector2{};
}
} // namespace

Vector2 UIRect::Size(const Transform& t) {
    const RectData* r = t.rect();
    if (!r) return {};
    const Transform* p = t.parent();
    if (!p || !p->rect()) return r->sizeDelta;
    Vector2 ps = Size(*p);
    // The anchors claim a share of the parent and sizeDelta adds to it: anchors 0.25 to 0.75 in a
    // parent 200 wide with a delta of 20 give 120.
    return {(r->anchorMax.x - r->anchorMin.x) * ps.x + r->sizeDelta.x,
            (r->anchorMax.y - r->anchorMin.y) * ps.y + r->sizeDelta.y};
}

Rect UIRect::LocalRect(const Transform& t) {
    const RectData* r = t.rect();
    if (!r) return {};
    Vector2 s = Size(t);
    // The origin is the pivot, so a 100 by 40 rectangle with a centred pivot starts at (-50, -20).
    return {-r->pivot.x * s.x, -r->pivot.y * s.y, s.x, s.y};
}

void UIRect::GetWorldCorners(const Transform& t, Vector3 corners[4]) {
    Rect lr = LocalRect(t);
    corners[0] = t.TransformPoint({lr.XMin(), lr.YMin(), 0});
    corners[1] = t.TransformPoint({lr.XMin(), lr.YMax(), 0});
    corners[2] = t.TransformPoint({lr.XMax(), lr.YMax(), 0});
    corners[3] = t.TransformPoint({lr.XMax(), lr.YMin(), 0});
}

// The upright box around all four corners; for a rotated rectangle it is larger than the rectangle
// itself.
Rect UIRect::WorldBox(const Transform& t) {
    Vector3 c[4];
    GetWorldCorners(t, c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = c[i].x < x0 ? c[i].x : x0;
        x1 = c[i].x > x1 ? c[i].x : x1;
        y0 = c[i].y < y0 ? c[i].y : y0;
        y1 = c[i].y > y1 ? c[i].y : y1;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 UIRect::AnchorPoint(const RectData& r, Vector2 parentPivot, Vector2 parentSize) {
    // The parent's rectangle runs from -pivot * size; the anchor span is interpolated at this pivot.
    float minX = (r.anchorMin.x - parentPivot.x) * parentSize.x;
    float maxX = (r.anchorMax.x - parentPivot.x) * parentSize.x;
    float minY = (r.anchorMin.y - parentPivot.y) * parentSize.y;
    float maxY = (r.anchorMax.y - parentPivot.y) * parentSize.y;
    // With a centred parent pivot, a parent 200 wide and anchors 0.25 to 0.75, the span is -50 to
    // 50; a pivot of 0 picks -50 and 0.5 picks 0.
    return {minX + (maxX - minX) * r.pivot.x, minY + (maxY - minY) * r.pivot.y};
}

void UIRect::Place(Transform& t) { Place(t, ParentSize(t)); }

void UIRect::Place(Transform& t, Vector2 parentSize) {
    RectData* r = t.rect();
    // A root rectangle (a canvas) is placed by its owner.
    if (!r || !t.parent() || !t.parent()->rect()) return;
    Vector3 local = t.localPosition();
    // A position other than the one last written means that code moved the transform, so the move
    // becomes the new offset. Placed at 110 from an anchor of 100 and then moved to 130, the
    // offset becomes 30. Before the first placement there is nothing to compare, so the
    // transform's position is not taken over.
    if (r->placed && (local.x != r->placedPosition.x || local.y != r->placedPosition.y))
        r->anchoredPosition = {local.x - r->placedAnchor.x, local.y - r->placedAnchor.y};
    Vector2 anchor = AnchorPoint(*r, t.parent()->rect()->pivot, parentSize);
    local.x = anchor.x + r->anchoredPosition.x;
    local.y = anchor.y + r->anchoredPosition.y;
    t.SetLocalPosition(local);
    // Remembers this anchor, because a later move must be measured from it even if the parent has
    // been resized since.
    r->placedAnchor = anchor;
    r->placedPosition = local;
    r->placed = true;
}

void UIRect::SetAnchoredPosition(Transform& t, Vector2 position) {
    RectData* r = t.rect();
    if (!r) return;
    Place(t); // takes back a position written through the transform, so this write wins over it
    r->anchoredPosition = position;
    Place(t);
}

void UIRect::SetSizeWithCurrentAnchors(Transform& t, int axis, float size) {
    RectData* r = t.rect();
    if (!r || axis < 0 || axis > 1) return;
    Vector2 ps = ParentSize(t);
    // The inverse of Size: for a width of 120 with anchors 0.25 to 0.75 in a parent 200 wide, the
    // delta becomes 20.
    if (axis == 0) r->sizeDelta.x = size - (r->anchorMax.x - r->anchorMin.x) * ps.x;
    else r->sizeDelta.y = size - (r->anchorMax.y - r->anchorMin.y) * ps.y;
    Place(t, ps);
}

bool UIRect::ScreenPointToLocal(const Transform& t, Vector2 screen, Vector2& local) {
    Vector3 s = t.lossyScale();
    // A scale of zero on either axis cannot be inverted, so no local point exists and local is
    // left unwritten.
    if (s.x == 0.0f || s.y == 0.0f) return false;
    Vector3 p = t.InverseTransformPoint({screen.x, screen.y, 0});
    local = {p.x, p.y};
    return true;
}

bool UIRect::ContainsScreenPoint(const Transform& t, Vector2 screen) {
    Vector2 local;
    if (!ScreenPointToLocal(t, screen, local)) return false;
    Rect r = LocalRect(t);
    // Tested in local space, so rotation and scale are respected; points exactly on an edge count
    // as inside.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

} // namespace engine
