#pragma once
// The input hub: the engine's touches, or the mouse while no finger touches the screen, as eight
// finger slots and three events (down, held, up). Polled once a frame by the game's per-frame step;
// the events are raised from inside that poll and pass the slot itself, so a handler sees later
// changes to it.
#include <array>
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

class InputSystems : public engine::Component {
public:
    class InputData {
    public:
        engine::Vector2 currPos; // screen pixels, latest frame that updated the slot
        engine::Vector2 lastPos; // the position before that; equal to currPos in the frame of a press
        bool isDown = false;
        bool isDownPress = false; // only in the frame of the press
        float lastDelta = 0;      // kept for the record; nothing uses it
        int fingerIndex = 0;      // the touch's finger id, -1 for the mouse, 0 for a slot without a touch
    };

    static constexpr int MAX_FINGERS = 8;
    static inline float MOUSEWHEEL_ZOOM_SCALE = -4.0f;

    // Made at the first poll; slot 0 is also the mouse's.
    static inline std::array<std::unique_ptr<InputData>, MAX_FINGERS> inputs;
    // Touches this frame, or 1 while the mouse button goes down or is held, else 0.
    static inline int inputsCount = 0;
    // This frame's pinch or wheel zoom; nothing in the game reads it.
    static inline float zoomDelta = 0;
    // Finger distance at the start of the current pinch, 0 when there is none.
    static inline float zoomingScale = 0;

    static inline engine::Event<InputData*> inputDown;
    static inline engine::Event<InputData*> inputHeld;
    static inline engine::Event<InputData*> inputUp;

    static void UpdateInput();
    static void Init();

    static void RegisterType();

private:
    // No finger down and no pinch: how the hub starts in each world.
    static void StartAfresh();
    static void UpdateTouches();
    static void UpdatePinch();
    static void UpdateMouse();
};
