#pragma once
// A scroll view: its content moves inside its viewport under a drag, keeps moving after release with
// inertia, and springs back past its ends (elastic), stops at them (clamped) or does neither. The viewport
// usually carries a Mask to clip the content. Positions are the content's anchoredPosition, in the
// viewport's units (content is expected to be a child of the viewport, or scaled alike).
#include "engine/base/EnumLast.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/scene/CallList.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class GameObject;
class Transform;

class ScrollRect : public Component, public PointerHandler {
public:
    enum eMovementType {
        MT_UNRESTRICTED,
        MT_ELASTIC,
        MT_CLAMPED
    };

    Ref<GameObject> content;
    Ref<GameObject> viewport; // its own object when not set
    bool horizontal = true;
    bool vertical = true;
    eMovementType movementType = MT_ELASTIC;
    float elasticity = 0.1f; // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the speed left after one second
    float scrollSensitivity = 1;     // canvas units per wheel step
    CallList onValueChanged;         // the content moved, the view or content was resized

    // Canvas units per second; written by drags, read by snapping helpers.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 at the left (bottom), 1 at the right (top). With nothing hidden (content no larger than the view)
    // it reads 0 or 1 by which side overhangs, and setting it does nothing. Setting it stops any movement.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Moves by velocity, decelerates and springs back over dt unscaled seconds; a dt of zero or less does
    // nothing. LateUpdate calls it with the frame's unscaled time.
    void Advance(float dt);

    unsigned HandledPointerEvents() const override {
        return PE_INITIALIZE_DRAG | PE_BEGIN_DRAG | PE_DRAG | PE_END_DRAG | PE_SCROLL;
    }
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    static void RegisterType();

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    Transform* View() const;
    Transform* Content() const;
    // Content and view boxes in the view's local space; false without content.
    bool UpdateBounds(Rect& view, Rect& contentBox) const;
    // How far the content must move to be back within bounds, after a move by delta.
    Vector2 CalculateOffset(const Rect& view, const Rect& contentBox, Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // Moves the content on the axes that scroll; true when it moved.
    bool SetContentPosition(Vector2 position);
    void NotifyIfChanged();

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false; // a wheel step this frame: springs back slower
    int dragPointer_ = 0;
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    Rect prevView_, prevContent_;
    bool hasPrev_ = false;
};

template <> struct EnumLast<ScrollRect::eMovementType> { static constexpr auto value = ScrollRect::MT_CLAMPED; };

} // namespace engine
