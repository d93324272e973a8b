/*
 * Measures each finger's movement against a wanted direction and publishes the frame's strongest
 * matching step. Update first refreshes the detector's own slots from touches or the mouse, then
 * tests each pressed slot for distance and angle. A step that is long enough is used up whether or
 * not its direction fits, and successCo keeps the running balance across frames.
 */
#include "core/SwipeDetector.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeRegistry.h"

void SwipeDetector::RegisterType() {
    engine::TypeRegistry::Register<SwipeDetector>("SwipeDetector")
        .Field("desiredSwipeDirection", &SwipeDetector::desiredSwipeDirection)
        .Field("swipeAngleTolerance", &SwipeDetector::swipeAngleTolerance)
        .Field("scaleSwipeToDirection", &SwipeDetector::scaleSwipeToDirection)
        .Field("minDragStepPercentage", &SwipeDetector::minDragStepPercentage)
        .Field("dpiFixedScale", &SwipeDetector::dpiFixedScale)
        .Field("scaleToDPI", &SwipeDetector::scaleToDPI);
}

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

void SwipeDetector::Awake() {
    float dpi = engine::Screen::Dpi();
    // The fallback of 70 also covers a screen that reports 0 dots per inch, which would otherwise
    // make the scale zero.
    dpiScalar = scaleToDPI && dpi != 0 ? dpi : 70.0f;
    inputs = {};
}

void SwipeDetector::RefreshSlots() {
    const int touches = Input::TouchCount();
    if (touches > 0) {
        for (int i = 0; i < MAX_FINGERS; ++i) {
            InputData& slot = inputs[static_cast<std::size_t>(i)];
            if (i >= touches) {
                slot.isDown = false;
                continue;
            }
            const engine::Touch& t = Input::GetTouch(i);
            switch (t.phase) {
            case TouchPhase::Began:
                slot.currPos = slot.lastPos = t.position;
                slot.isDown = true;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Moves on every frame, so a touch step is one frame's movement, while a mouse
                // step builds up until it is long enough to count.
                slot.lastPos = slot.currPos;
                slot.currPos = t.position;
                slot.isDown = true;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: slot.isDown = false; break;
            }
        }
        return;
    }
    // The mouse drives slot 0; its lastPos stays at the last counted point.
    InputData& slot = inputs[0];
    // Both points start at the press, so the jump from the previous drag's end is not taken for a
    // step.
    if (Input::GetMouseButtonDown(0)) slot.currPos = slot.lastPos = Input::MousePosition();
    if (Input::GetMouseButton(0)) {
        slot.isDown = true;
        slot.currPos = Input::MousePosition();
    } else if (Input::GetMouseButtonUp(0)) {
        slot.isDown = false;
    }
}

void SwipeDetector::Update() {
    RefreshSlots();
    isSwiping = false;
    lastDelta = 0;
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    for (InputData& slot : inputs) {
        if (!slot.isDown) continue;
        Vector2 step = slot.currPos - slot.lastPos;
        // At a screen height of 1000 and the default 4 percent, a step must exceed 40 pixels. A
        // mouse moving 25 pixels a frame is skipped at 25 and counted at 50, because skipping
        // leaves lastPos alone.
        if (!(step.Magnitude() > minDragStepPercentage / 100.0f * screenHeight)) continue;
        float lengths = step.Magnitude() * desiredSwipeDirection.Magnitude();
        float angle = 0;
        // With no wanted direction the product is 0 and the angle stays 0, so a step in any
        // direction passes a positive tolerance.
        if (lengths >= 1e-15f) {
            // Rounding can push the quotient just past 1, where acos would give NaN.
            float cosine = std::clamp(Vector2::Dot(step, desiredSwipeDirection) / lengths, -1.0f, 1.0f);
            angle = std::acos(cosine) * engine::Mathf::Rad2Deg;
        }
        if (angle < swipeAngleTolerance) {
            // For a step of (60, 25), a wanted direction of (1, 0) and a height of 1000, the angle
            // is about 22.6 degrees and the length 65. The result is 0.065, or 0.06 when measured
            // along the direction.
            float measure = scaleSwipeToDirection ? Vector2::Dot(step, desiredSwipeDirection) : step.Magnitude();
            float scale = scaleToDPI ? dpiScalar * dpiFixedScale : screenHeight;
            // A zero scale (a fixed distance of 0) counts no step rather than an infinite one.
            slot.lastDelta = scale != 0 ? measure / scale : 0.0f;
            // Starting from 0, this keeps the largest step over all fingers, and a step that
            // measures 0 or less does not count as swiping.
            if (slot.lastDelta > lastDelta) {
                isSwiping = true;
                lastDelta = slot.lastDelta;
            }
            successCo += 1;
        } else {
            successCo -= 1;
        }
        // The next step is measured from here, so the same movement is not counted twice.
        slot.lastPos = slot.currPos;
    }
}
