/*
 * Maps a pointer position along a track to a value between two ends, and the value back to the
 * anchors of a fill and a handle. Presses and drags go through FollowPointer to SetNormalizedValue
 * and SetValue, which clamps, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Slider::RegisterType() {
    TypeRegistry::Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

float Slider::Clamp(float v) const {
    // The ends may be given in either order: with minValue 10 and maxValue 0, a value of 12
    // becomes 10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so setting 5 on a 0 to 1 slider already at 1 raises nothing.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

// With ends 10 and 20, t = 0.25 gives 12.5, or 13 with wholeNumbers.
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The registered "value" field writes value_ directly, past Clamp, so it is brought into range
    // here, without notifying.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    UpdateVisuals(); // the ends or the direction may have been changed in place
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) FollowPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) FollowPointer(data);
}

void Slider::FollowPointer(const PointerEventData& data) {
    GameObject* part = handleRect ? handleRect.Get() : fillRect.Get();
    Transform* track = part ? part->transform()->parent() : nullptr;
    if (!track || !track->rect()) return;
    Vector2 local;
    if (!UIRect::ScreenPointToLocal(*track, data.position, local)) return;
    Rect r = UIRect::LocalRect(*track);
    float length = Vertical() ? r.height : r.width;
    if (!(length > 0)) return; // a track of no length has no position along it
    // Measured from the rectangle's low edge: with x = -100 and width 200, a local x of 50 gives
    // 0.75, which a reversed slider turns into 0.25.
    float t = Vertical() ? (local.y - r.y) / length : (local.x - r.x) / length;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

// The slider owns these anchors and rewrites them on each update. At t = 0.3 the fill spans 0 to
// 0.3, or 0.7 to 1 when reversed; the handle has both anchors at one point on the sliding axis and
// spans the other axis in full.
void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = Vertical() ? 1 : 0;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (GameObject* fill = fillRect.Get(); fill && fill->transform()->rect()) {
        RectData& r = *fill->transform()->rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        if (Reversed()) set(r.anchorMin, 1 - t);
        else set(r.anchorMax, t);
    }
    if (GameObject* handle = handleRect.Get(); handle && handle->transform()->rect()) {
        RectData& r = *handle->transform()->rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        set(r.anchorMin, Reversed() ? 1 - t : t);
        set(r.anchorMax, Reversed() ? 1 - t : t);
    }
}

} // namespace engine
