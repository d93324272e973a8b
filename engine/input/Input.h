#pragma once
// This frame's input snapshot: touches, mouse, wheel and keys. A back end (the window, or a script
// in headless runs) feeds raw events between frames; BeginFrame turns them into the snapshot that
// everything reads during the frame. Touches and the mouse are kept apart: a touch never moves the
// mouse.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    static constexpr int kMouseButtons = 3;

    // Reading the snapshot.
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static Vector2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement this frame (positive away from the user).
    static float MouseScrollDelta();
    // Named axes: "Mouse ScrollWheel" (the wheel this frame), "Mouse X" and "Mouse Y" (the mouse's
    // movement since the previous frame, a tenth of a unit per pixel, y up).
    static float GetAxis(std::string_view name);
    static constexpr float kMouseAxisPerPixel = 0.1f;
    // Keys by their lower-case character or name ("left alt", "left shift", "escape").
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);

    // Raw events from the back end, applied at the next BeginFrame in the order given. Finger ids
    // of the platform are any numbers; the snapshot maps them to small ids.
    static void FingerDown(std::int64_t platformId, Vector2 position);
    static void FingerMove(std::int64_t platformId, Vector2 position);
    static void FingerUp(std::int64_t platformId, Vector2 position);
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down);
    static void MouseWheel(float delta);
    static void Key(std::string_view key, bool down);
    // The window lost focus: every touch is canceled and the mouse buttons and keys are released.
    static void FocusLost();

    // Events given since the last snapshot, or a release held over for the next one: the next frame has
    // input to deliver.
    static bool HasPendingEvents();

    // Phase 1 of the frame.
    static void BeginFrame();
};

} // namespace engine
