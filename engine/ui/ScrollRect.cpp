/*
 * Moves a content rectangle behind a view by drag, wheel, inertia and spring. Input handlers place
 * the content at once, and Advance, run late each frame, glides or springs it while no drag holds
 * it. UpdateBounds gives both boxes in the view's local space, and CalculateOffset turns them into
 * the correction that brings the content back to the view's edges. NotifyIfChanged ends each
 * frame's step, keeping the state against which the next speed and change are measured.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRect.h"

namespace engine {

void ScrollRect::RegisterType() {
    TypeRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

namespace {
// Returns a reference, so callers write one component through it; 0 is x and anything else y.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.XMin() : r.YMin(); }
float Length(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far a drag past an end shows: less and less of the overshoot, never more than the view's length.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    // An overshoot of 100 in a view of 200 shows as (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// A critically damped spring toward target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame does
    // not make the spring blow up.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // No overshoot past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}
} // namespace

Transform* ScrollRect::View() const {
    GameObject* v = viewport.Get();
    return v ? v->transform() : gameObject()->transform();
}

// Content without a rectangle counts as no content, and callers then do nothing.
Transform* ScrollRect::Content() const {
    GameObject* c = content.Get();
    return c && c->transform()->rect() ? c->transform() : nullptr;
}

bool ScrollRect::UpdateBounds(Rect& view, Rect& contentBox) const {
    Transform* c = Content();
    Transform* v = View();
    if (!c || !v->rect()) return false;
    UIRect::Place(*c); // an anchoredPosition written directly since the last layout moves the transform now
    view = UIRect::LocalRect(*v);
    Rect local = UIRect::LocalRect(*c);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // All four corners are taken into the view's space, so scaled or rotated content is measured
    // by its bounding box there.
    for (int i = 0; i < 4; ++i) {
        Vector3 corner{i < 2 ? local.XMin() : local.XMax(), (i % 2) == 0 ? local.YMin() : local.YMax(), 0};
        Vector3 p = v->InverseTransformPoint(c->TransformPoint(corner));
        x0 = i == 0 ? p.x : std::min(x0, p.x);
        x1 = i == 0 ? p.x : std::max(x1, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y);
        y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    // Content smaller than the view counts as the view's size, grown around the content's pivot, so a short
    // list rests where its pivot puts it (a top pivot keeps it at the top).
    Vector2 pivot = c->rect()->pivot;
    if (x1 - x0 < view.width) {
        // Content 300 high in a view of 500 with a top pivot of 1 gets all 200 added below, and
        // its top edge stays.
        float d = view.width - (x1 - x0);
        x0 -= d * pivot.x;
        x1 += d * (1 - pivot.x);
    }
    if (y1 - y0 < view.height) {
        float d = view.height - (y1 - y0);
        y0 -= d * pivot.y;
        y1 += d * (1 - pivot.y);
    }
    contentBox = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Returns the move that closes a gap between content and view after a planned move of delta. If
// the content's left edge would be 20 right of the view's, minOffset is -20 and the content is
// pushed back by that. Axes that are switched off give 0.
Vector2 ScrollRect::CalculateOffset(const Rect& view, const Rect& contentBox, Vector2 delta) const {
    Vector2 offset;
    if (movementType == MT_UNRESTRICTED) return offset;
    if (horizontal) {
        float minOffset = view.XMin() - (contentBox.XMin() + delta.x);
        float maxOffset = view.XMax() - (contentBox.XMax() + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = view.YMin() - (contentBox.YMin() + delta.y);
        float maxOffset = view.YMax() - (contentBox.YMax() + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// 0 shows the left or bottom end, 1 the right or top. With content 500 and view 200, 300 is
// hidden; a content edge 150 before the view's gives 0.5.
float ScrollRect::NormalizedPosition(int axis) const {
    Rect view, box;
    if (!UpdateBounds(view, box)) return 0;
    float hidden = Length(box, axis) - Length(view, axis);
    if (hidden <= 0 || Mathf::Approximately(hidden, 0)) return Min(view, axis) > Min(box, axis) ? 1.0f : 0.0f;
    return (Min(view, axis) - Min(box, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Rect view, box;
    if (!UpdateBounds(view, box) || !std::isfinite(value)) return;
    float hidden = Length(box, axis) - Length(view, axis);
    if (hidden <= 0 || Mathf::Approximately(hidden, 0)) return; // nothing to scroll through
    // The inverse of NormalizedPosition: 0.25 of 300 hidden puts the content's lower edge 75
    // before the view's. The value is not clamped, so one outside 0 to 1 goes past an end.
    float wantedMin = Min(view, axis) - value * hidden;
    Transform* c = Content();
    Vector2 position = c->rect()->anchoredPosition;
    Axis(position, axis) += wantedMin - Min(box, axis);
    UIRect::SetAnchoredPosition(*c, position);
    // Stops a glide, which would otherwise carry the content away from the position just set.
    velocity_ = {};
    NotifyIfChanged();
}

// Keeps the current value on an axis that is switched off, and returns whether the content moved.
bool ScrollRect::SetContentPosition(Vector2 position) {
    Transform* c = Content();
    if (!c) return false;
    Vector2 current = c->rect()->anchoredPosition;
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return false;
    UIRect::SetAnchoredPosition(*c, position);
    return true;
}

// Pressing on a gliding list stops it, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    Transform* c = Content();
    // While one pointer drags, a second one cannot take over.
    if (!c || !isActiveAndEnabled() || dragging_) return;
    if (!UIRect::ScreenPointToLocal(*View(), data.position, pointerStartLocal_)) return;
    UIRect::Place(*c);
    contentStart_ = c->rect()->anchoredPosition;
    dragPointer_ = data.pointerId;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Transform* c = Content();
    if (!dragging_ || data.pointerId != dragPointer_ || !c || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!UIRect::ScreenPointToLocal(*View(), data.position, local)) return;
    Rect view, box;
    if (!UpdateBounds(view, box)) return;
    // Measured from the start of the drag rather than added up per event, so after an overshoot
    // the content meets the pointer again at the same place.
    Vector2 position = contentStart_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(view, box, position - c->rect()->anchoredPosition);
    // The full correction puts the content at the edge; an elastic view then gives part of it
    // back. An offset of -100 in a view of 200 leaves it about 43 past the edge.
    position += offset;
    if (movementType == MT_ELASTIC) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    Transform* c = Content();
    if (!c || !isActiveAndEnabled()) return;
    // The wheel's y is positive away from the user, which brings the content's top into view.
    Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    // A view with one axis takes the stronger of the two wheel directions, so a plain wheel's (0,
    // -3) scrolls a horizontal list by (-3, 0).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (delta.x == 0 && delta.y == 0) return;
    // Makes the spring in the next Advance three times slower, so that it fights the wheel less;
    // Advance clears it.
    scrolling_ = true;
    UIRect::Place(*c);
    Vector2 position = c->rect()->anchoredPosition + delta * scrollSensitivity;
    if (movementType == MT_CLAMPED) {
        Rect view, box;
        if (UpdateBounds(view, box)) position += CalculateOffset(view, box, position - c->rect()->anchoredPosition);
    }
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    // With the flag cleared, later events of the same drag are ignored until a new one begins.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

// Unscaled time keeps scrolling independent of the game's time scale.
void ScrollRect::LateUpdate() { Advance(Time::UnscaledDeltaTime()); }

void ScrollRect::Advance(float dt) {
    Transform* c = Content();
    if (!c || !(dt > 0)) return; // no time has passed: no speed to measure, nothing to move
    Rect view, box;
    if (!UpdateBounds(view, box)) return;
    Vector2 position = c->rect()->anchoredPosition;
    Vector2 offset = CalculateOffset(view, box, {});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(velocity_, axis);
            float& p = Axis(position, axis);
            float off = Axis(offset, axis);
            // An axis outside its edges springs back to them; otherwise inertia lets it glide.
            if (movementType == MT_ELASTIC && off != 0) {
                float smooth = scrolling_ ? elasticity * 3 : elasticity;
                p = SmoothDamp(p, p + off, v, smooth, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second: at 0.25, half remains
                // after half a second, whatever the frame rate.
                v *= std::pow(Mathf::Clamp01(decelerationRate), dt);
                // Decay alone would not reach zero, and any speed left keeps the frames awake.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MT_CLAMPED) position += CalculateOffset(view, box, position - c->rect()->anchoredPosition);
        SetContentPosition(position);
        // Still gliding or springing back: the next frame moves on.
        FrameActivity::KeepAwake();
    }
    if (dragging_ && inertia) {
        // Must run before NotifyIfChanged, which overwrites prevPosition_ with the current
        // position.
        Vector2 measured = (c->rect()->anchoredPosition - prevPosition_) / dt;
        // Blends the speed so that one uneven frame does not decide the throw: a step of 0.02
        // takes a fifth of the new value, one of 0.1 or more all of it.
        velocity_ = Vector2::LerpUnclamped(velocity_, measured, Mathf::Clamp01(dt * 10));
    }
    if (!dragging_ && !inertia) velocity_ = {};
    scrolling_ = false;
    NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
    Transform* c = Content();
    Rect view, box;
    if (!c || !UpdateBounds(view, box)) return;
    Vector2 position = c->rect()->anchoredPosition;
    bool changed = !hasPrev_ || position != prevPosition_ || view != prevView_ || box != prevContent_;
    // Stored before the event is invoked, so a handler that moves the content and comes back here
    // is compared with the new state.
    prevPosition_ = position;
    prevView_ = view;
    prevContent_ = box;
    hasPrev_ = true;
    if (changed) onValueChanged.Invoke();
}

} // namespace engine
