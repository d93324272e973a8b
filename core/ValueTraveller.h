#pragma once
// Moves one number toward a target that a caller sets. The physics mode (the default) accelerates, cruises
// and brakes so that the value comes to rest exactly on the target, in sub-steps of the fixed step and in
// double precision; the lerp mode closes a share of the remaining distance per 1/60 s of frame time.
#include "engine/scene/Component.h"

class ValueTraveller : public engine::Component {
public:
    static constexpr float arrivalThreshold = 0.001f;
    static constexpr float arrivalVelThreshold = 0.01f;
    // More sub-steps than this a fixed step are a data mistake; they are capped, with one log line.
    static constexpr float kMaxIterations = 1000.0f;

    float iterations = 1; // sub-steps per fixed step (physics mode); the number run is this rounded up
    float targetValue = 0;
    float acceleration = 1; // units per second squared toward the target (or to turn a wrong-way speed)
    float deceleration = 1; // decides when braking starts; also scales the arrival tolerances
    float maxVelocity = 0;  // 0: no limit; its magnitude is the limit
    bool lerpVersion = false;
    float lerpRate = 0; // lerp mode: share of the remaining distance per 1/60 s, used clamped to 0..1
    bool useUnscaledTime = true;
    float value = 0;    // the output
    double valueD = 0;  // physics mode: the position
    double vel = 0;     // physics mode: the velocity
    double lastAcc = 0; // physics mode: the acceleration of the last sub-step

    // Sets the target; when the value already stands on it, the velocity goes to 0.
    void SetTargetValue(float newTarget);
    // Jumps value, target and position to newValue; the velocity is kept unless zeroVelocity.
    void SetValue(float newValue, bool zeroVelocity);
    void SetAllAccelerations(float newAccel);
    // The physics mode's position stands exactly on the target.
    bool HasArrived() const { return valueD == static_cast<double>(targetValue); }

    // One fixed step of the physics mode, of stepSeconds split into the sub-steps.
    void Step(float stepSeconds);
    // How many sub-steps a fixed step runs for iterations (above 0): it rounded up, so 1 runs one, 1.5
    // two. A count past kMaxIterations is capped in place, reported once through cappedLogged.
    static int SubStepCount(float& iterations, bool& cappedLogged, const engine::Component& owner);
    // One frame of the lerp mode, of frameSeconds; false when the value did not move.
    bool Lerp(float frameSeconds);

    static void RegisterType();

protected:
    void FixedUpdate() override;
    void Update() override;

private:
    void SubStep(double h);
    bool cappedLogged_ = false;
};
