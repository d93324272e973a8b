#pragma once
// Keeps a UI rectangle inside the screen's safe area (the part that notches, rounded corners and system
// bars leave free) by setting its anchors to the safe area's share of the canvas; it follows every change
// of the safe area. Sits on a canvas.
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

class CanvasSafeArea : public engine::Component {
public:
    engine::Ref<engine::GameObject> SafeAreaRect; // the rectangle whose anchors follow; none: nothing happens
    engine::Rect lastSafeArea;                    // screen pixels, the safe area last seen
    engine::Ref<engine::Canvas> canvas;           // found on its own object when it wakes

    void ApplySafeArea();
    // The anchors that put a rectangle on the safe area of a canvas covering pixels; false when the canvas
    // has no size (a minimised window), where no anchors exist.
    static bool AnchorsFor(engine::Rect safeArea, engine::Rect pixels, engine::Vector2& anchorMin,
                           engine::Vector2& anchorMax);

    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool pending_ = false; // the last safe area could not be applied yet
};
