#pragma once
// The older 3D traveller: a scalar speed travels toward the remaining distance (accelerating and braking
// like a ValueTraveller, in single precision), and the velocity blends toward that speed along the
// direction to the target, in sub-steps of the fixed step. Needs nothing else on its object.
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class ValueTraveller3DOld : public engine::Component {
public:
    static constexpr float extraDecelerationFactor = 0.2f;

    bool setTransform = true;
    float iterations = 4; // sub-steps per fixed step, rounded up
    engine::Vector3 targetValue;
    float acceleration = 1;
    float deceleration = 1;
    float maxVelocity = 0;     // limit of the rate at which speed changes; 0: none; its magnitude counts
    float velocityLerp = 0.1f; // steering blend per sub-step, used clamped to 0..1
    engine::Vector3 value;
    float speed = 0;
    float vel = 0; // the rate of change of speed
    engine::Vector3 vel3D;
    float lastAcc = 0;

    void SetTargetValue(engine::Vector3 newTarget);
    // Jumps there; speed and vel3D keep their values.
    void SetValue(engine::Vector3 newValue);
    void SetAllAccelerations(float newAccel);
    float DistanceToTarget() const { return engine::Vector3::Distance(value, targetValue); }

    // One fixed step of stepSeconds split into the sub-steps.
    void Step(float stepSeconds);

    static void RegisterType();

protected:
    void FixedUpdate() override;

private:
    void SubStep(float h);
    bool cappedLogged_ = false;
};
