#pragma once
// A value between two ends, set by pressing or dragging along the slider's track (the parent rectangle
// of its handle, else of its fill). The fill's anchors and the handle's follow the value.
#include "engine/base/EnumLast.h"
#include "engine/scene/CallList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;

class Slider : public Selectable {
public:
    enum eDirection {
        D_LEFT_TO_RIGHT,
        D_RIGHT_TO_LEFT,
        D_BOTTOM_TO_TOP,
        D_TOP_TO_BOTTOM
    };

    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    eDirection direction = D_LEFT_TO_RIGHT;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    CallList onValueChanged; // raised with the new value (read value() in a listener)

    float value() const { return value_; }
    // Clamped to the ends (and rounded with wholeNumbers); onValueChanged runs when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue; 0 when the two ends are the same.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    unsigned HandledPointerEvents() const override {
        return Selectable::HandledPointerEvents() | PE_INITIALIZE_DRAG | PE_DRAG;
    }
    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static void RegisterType();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& data);
    bool Vertical() const { return direction == D_BOTTOM_TO_TOP || direction == D_TOP_TO_BOTTOM; }
    bool Reversed() const { return direction == D_RIGHT_TO_LEFT || direction == D_TOP_TO_BOTTOM; }

    float value_ = 0;
};

template <> struct EnumLast<Slider::eDirection> { static constexpr auto value = Slider::D_TOP_TO_BOTTOM; };

} // namespace engine
