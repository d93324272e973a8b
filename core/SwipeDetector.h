#pragma once
// Recognises a swipe in a wanted direction from the touches (or the mouse) on its own, every frame.
// Nothing in the game reads its results; scenes may.
#include <array>

#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

class SwipeDetector : public engine::Component {
public:
    struct InputData {
        engine::Vector2 currPos; // screen pixels
        engine::Vector2 lastPos;
        bool isDown = false;
        float lastDelta = 0; // the slot's last normalised step
    };

    static constexpr int MAX_FINGERS = 8;

    engine::Vector2 desiredSwipeDirection; // screen axes
    float swipeAngleTolerance = 30;        // degrees, exclusive
    bool scaleSwipeToDirection = false;    // measure along the wanted direction, not the step's length
    float minDragStepPercentage = 4;       // of the screen height
    float lastDelta = 0;                   // largest normalised step of this frame
    bool isSwiping = false;
    float dpiFixedScale = 1;
    // Divide by a fixed physical distance (dots per inch times dpiFixedScale) instead of the screen height.
    bool scaleToDPI = false;
    float dpiScalar = 70;
    int successCo = 0; // +1 per counted step within the tolerance, -1 per counted step outside it
    std::array<InputData, MAX_FINGERS> inputs;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    void RefreshSlots();
};
