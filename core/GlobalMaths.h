#pragma once
// Global's arithmetic on vectors, angles, boxes and rectangles, and its two constants. Pure functions:
// none keeps state, logs or checks its arguments. Reached as Global::Name (Global derives from this).
#include "engine/base/Bounds.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/render/Color32.h"

namespace engine {
class Transform;
}

class GlobalMaths {
public:
    GlobalMaths() = delete;

    static constexpr int MAX_LEVELS = 100; // nothing in the game reads it
    // Degrees the debug camera turns per unit of mouse movement.
    static constexpr float VR_CAM_CONTROL_RATE = 2.0f;

    static bool CompareColor32(engine::Color32 col1, engine::Color32 col2);
    // A length estimate without a square root: never below the true length, at most about 8 % above.
    static float Magnitude(engine::Vector2 vec);
    static float Magnitude(float x, float y);
    static float LengthOfVector(float x, float y);
    // A.y*B.x - A.x*B.y: positive when B turns clockwise from A (y up).
    static float AngleDir(engine::Vector2 A, engine::Vector2 B);
    // The unit vector at ang degrees.
    static engine::Vector2 FromAbsoluteAngle(float ang);
    // Brings value into the arc from min to max (degrees), keeping value's own whole turns:
    // AngleClamp(200, 0, 90) is 90, AngleClamp(300, 0, 90) is 360.
    static float AngleClamp(float value, float min, float max);
    // The older form adds the excess instead of taking it away: AngleClampOld(200, 0, 90) is 310.
    static float AngleClampOld(float value, float min, float max);
    // pos turned back about middle by rot.
    static engine::Vector3 UnRotate(engine::Vector3 pos, engine::Vector3 middle, engine::Quaternion rot);

    // srcBound becomes its overlap with clampingBound on x and y (z untouched). Boxes that do not
    // overlap on an axis give a negative extent there.
    static void ClampBound(engine::Bounds& srcBound, const engine::Bounds& clampingBound);
    // The UI rectangle's world box from its bottom-left and top-right corners, optionally turned back by
    // its own local rotation first.
    static engine::Rect GetScreenRect(const engine::Transform& rect, bool unrotate);

private:
    // value - mid in (-180, 180], through floored modulo 360.
    static float OffsetFromMiddle(float value, float mid);
};
