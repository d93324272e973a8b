/*
 * Computes lengths, angles and boxes from the arguments alone. The length functions all end in one
 * estimate. The angle clamps measure how far a value lies from the middle of its arc, wrapped to
 * half a turn either way, then shift the original value, which is how its whole turns survive.
 * GetScreenRect can straighten a turned rectangle through UnRotate before measuring it.
 */
#include "core/GlobalMaths.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/UIRect.h"

namespace {
constexpr float kDeg2Rad = 0.017453292f;
// The tangent of 22.5 degrees, the weight of the shorter side in the length estimate.
constexpr float kShortSideWeight = 0.41421357f;

// Floored, so a negative angle comes out positive: -90 gives 270, where std::fmod would leave -90.
float FlooredMod360(float v) { return v - 360.0f * std::floor(v / 360.0f); }
} // namespace

bool GlobalMaths::CompareColor32(engine::Color32 col1, engine::Color32 col2) { return col1 == col2; }

float GlobalMaths::Magnitude(engine::Vector2 vec) { return Magnitude(vec.x, vec.y); }

float GlobalMaths::Magnitude(float x, float y) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    // (3, 4) gives about 5.24 against a true 5; along the axes and diagonals the estimate matches
    // the true length but for rounding.
    return ax > ay ? ax + kShortSideWeight * ay : ay + kShortSideWeight * ax;
}

float GlobalMaths::LengthOfVector(float x, float y) { return Magnitude(x, y); }

float GlobalMaths::AngleDir(engine::Vector2 A, engine::Vector2 B) { return A.y * B.x - A.x * B.y; }

engine::Vector2 GlobalMaths::FromAbsoluteAngle(float ang) {
    const float a = ang * kDeg2Rad;
    return {std::cos(a), std::sin(a)};
}

float GlobalMaths::OffsetFromMiddle(float value, float mid) {
    float d = FlooredMod360(FlooredMod360(value) - mid);
    return d > 180.0f ? d - 360.0f : d;
}

float GlobalMaths::AngleClamp(float value, float min, float max) {
    const float mid = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const float d = OffsetFromMiddle(value, mid);
    // For 300 in 0 to 90, mid and half are 45 and d is -105, so 60 is added to give 360. A value
    // exactly opposite the middle, such as 225, has d = 180 and goes to max.
    if (d < -half) return value - (d + half);
    if (d > half) return value - (d - half);
    return value;
}

float GlobalMaths::AngleClampOld(float value, float min, float max) {
    const float mid = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const float d = OffsetFromMiddle(value, mid);
    if (d > half) return value + (d - half);
    if (d < -half) return value + (d + half);
    return value;
}

engine::Vector3 GlobalMaths::UnRotate(engine::Vector3 pos, engine::Vector3 middle, engine::Quaternion rot) {
    return rot.Inverse() * (pos - middle) + middle;
}

void GlobalMaths::ClampBound(engine::Bounds& srcBound, const engine::Bounds& clampingBound) {
    const engine::Vector3 srcMin = srcBound.Min(), srcMax = srcBound.Max();
    const engine::Vector3 clampMin = clampingBound.Min(), clampMax = clampingBound.Max();
    const float minX = std::max(srcMin.x, clampMin.x), maxX = std::min(srcMax.x, clampMax.x);
    const float minY = std::max(srcMin.y, clampMin.y), maxY = std::min(srcMax.y, clampMax.y);
    // The box is kept as a centre and half sizes: 0 to 10 clamped by 5 to 20 leaves 5 to 10,
    // stored as 7.5 and 2.5.
    srcBound.center.x = (minX + maxX) * 0.5f;
    srcBound.extents.x = (maxX - minX) * 0.5f;
    srcBound.center.y = (minY + maxY) * 0.5f;
    srcBound.extents.y = (maxY - minY) * 0.5f;
}

engine::Rect GlobalMaths::GetScreenRect(const engine::Transform& rect, bool unrotate) {
    engine::Vector3 corners[4]; // bottom-left, top-left, top-right, bottom-right
    engine::UIRect::GetWorldCorners(rect, corners);
    engine::Vector3 bottomLeft = corners[0], topRight = corners[2];
    if (unrotate) {
        // The midpoint of two opposite corners is the rectangle's centre, so turning both about it
        // keeps the centre in place.
        const engine::Vector3 middle = (bottomLeft + topRight) * 0.5f;
        bottomLeft = UnRotate(bottomLeft, middle, rect.localRotation());
        topRight = UnRotate(topRight, middle, rect.localRotation());
    }
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}
