/*
 * Polls the engine's touches or mouse into shared static slots and raises the press, hold and
 * release events from them. UpdateInput is the entry: it makes the slots if there are none, clears
 * leftovers on a World's first poll, then runs either the touch path with its pinch step or the
 * mouse path. The slots are static and outlive a World, so a flag kept per World decides when to
 * clear them.
 */
#include "core/InputSystems.h"

#include "engine/base/EngineState.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeRegistry.h"

void InputSystems::RegisterType() { engine::TypeRegistry::Register<InputSystems>("InputSystems"); }

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// Replaces every slot, so an InputData pointer kept from an earlier event would dangle;
// UpdateInput calls this only while slot 0 is empty.
void InputSystems::Init() {
    for (auto& slot : inputs) slot = std::make_unique<InputData>();
}

namespace {
// Whether the hub has polled in the current World (EngineState) yet.
struct HubRun {
    bool started = false;
};
} // namespace

// Needs the slots to exist, hence its place after Init in the poll. Positions and finger ids stay,
// since the next press overwrites them.
void InputSystems::StartAfresh() {
    for (auto& slot : inputs) {
        slot->isDown = false;
        slot->isDownPress = false;
    }
    zoomDelta = 0;
    zoomingScale = 0;
}

void InputSystems::UpdateInput() {
    if (!inputs[0]) Init();
    // A world's first poll starts from no finger down, whatever a world before it left.
    if (bool& started = engine::EngineState::Of<HubRun>().started; !started) {
        // A reference into the World's own state, so this write makes the reset run once per
        // World.
        started = true;
        StartAfresh();
    }
    // UpdateMouse sets the count only for a press or a hold, so an idle or release frame relies on
    // this 0.
    inputsCount = 0;
    if (Input::TouchCount() > 0) {
        UpdateTouches();
        UpdatePinch();
    } else {
        UpdateMouse();
    }
}

// Slots follow a touch's index in the engine's list, not its finger id; handlers that track one
// finger must compare fingerIndex.
void InputSystems::UpdateTouches() {
    const int touchCount = Input::TouchCount();
    inputsCount = touchCount;
    for (int i = 0; i < MAX_FINGERS; ++i) {
        InputData* slot = inputs[static_cast<std::size_t>(i)].get();
        if (i >= touchCount) {
            // A touch that vanished without ending is dropped silently.
            slot->isDown = false;
            slot->isDownPress = false;
            slot->fingerIndex = 0;
            continue;
        }
        const engine::Touch& touch = Input::GetTouch(i);
        switch (touch.phase) {
        case TouchPhase::Began:
            slot->currPos = touch.position;
            slot->lastPos = touch.position;
            slot->isDown = true;
            slot->isDownPress = true;
            slot->fingerIndex = touch.fingerId;
            inputDown.Invoke(slot);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            slot->lastPos = slot->currPos;
            slot->currPos = touch.position;
            slot->isDown = true;
            slot->isDownPress = false;
            slot->fingerIndex = touch.fingerId;
            inputHeld.Invoke(slot);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // The positions stay as the last held frame left them; the ending touch's own position
            // is not taken.
            slot->isDown = false;
            slot->isDownPress = false;
            // Handlers still see the finger of the last held frame.
            inputUp.Invoke(slot);
            slot->fingerIndex = touch.fingerId;
            break;
        }
    }
}

// Zoom is the change in finger distance as a share of the distance when the pinch began. Fingers
// that landed 200 pixels apart and now go from 240 to 250 give (240 - 250) / 200 = -0.05, so
// spreading is negative and closing positive.
void InputSystems::UpdatePinch() {
    if (Input::TouchCount() < 2) {
        zoomDelta = 0;
        zoomingScale = 0;
        return;
    }
    const engine::Touch& a = Input::GetTouch(0);
    const engine::Touch& b = Input::GetTouch(1);
    float distance = Vector2::Distance(a.position, b.position);
    if (zoomingScale == 0) zoomingScale = distance;
    float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // Two fingers on one spot start no measurable pinch.
    zoomDelta = zoomingScale != 0 ? (before - distance) / zoomingScale : 0.0f;
}

void InputSystems::UpdateMouse() {
    InputData* slot = inputs[0].get();
    engine::Event<InputData*>* event = nullptr;
    // The press is tested first, so a frame in which the button also counts as held raises
    // inputDown alone.
    if (Input::GetMouseButtonDown(0)) {
        slot->currPos = Input::MousePosition();
        slot->lastPos = slot->currPos;
        slot->isDown = true;
        slot->isDownPress = true;
        inputsCount = 1;
        event = &inputDown;
    } else if (Input::GetMouseButton(0)) {
        slot->isDown = true;
        slot->isDownPress = false;
        slot->currPos = Input::MousePosition(); // lastPos keeps the press position for the whole drag
        inputsCount = 1;
        event = &inputHeld;
    } else if (Input::GetMouseButtonUp(0)) {
        // Neither position changes on release, so a handler can measure the whole drag: pressed at
        // x 100 and last held at x 160, it finds 60.
        slot->isDown = false;
        slot->isDownPress = false;
        event = &inputUp;
    }
    if (event) {
        // Set before the event is raised, so handlers can already tell the mouse from a finger.
        slot->fingerIndex = -1;
        event->Invoke(slot);
    }
    zoomDelta = Input::GetAxis("Mouse ScrollWheel") * MOUSEWHEEL_ZOOM_SCALE;
}
