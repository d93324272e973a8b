#pragma once
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

// One pointer's state as the event system sees it, handed to every handler. pointerId is the finger id of
// a touch, or -1 for the mouse. Positions are screen pixels.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;         // movement since the previous frame
    Vector2 pressPosition; // where the current press began
    Vector2 scrollDelta;   // wheel, for scroll handlers: y positive away from the user

    RaycastResult pointerCurrentRaycast; // the topmost graphic under the pointer this frame
    RaycastResult pointerPressRaycast;   // the one under it when the press began

    Ref<GameObject> pointerEnter;    // the object the pointer is over, as enter and exit events told
    Ref<GameObject> pointerPress;    // the object that took the press (down or click handler), until release or a drag
    Ref<GameObject> rawPointerPress; // the object hit by the press, handler or not
    Ref<GameObject> pointerDrag;     // the object that handles dragging for this press

    bool eligibleForClick = false; // the release will click pointerPress, unless a drag began
    bool dragging = false;
    bool useDragThreshold = true; // a potential-drag handler may clear it to drag from the first movement
    int clickCount = 0;
    float clickTime = 0; // unscaled seconds of the last press

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

} // namespace engine
