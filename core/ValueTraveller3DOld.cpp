/*
 * Steers a point with two motions chained in each sub-step. First the scalar speed is driven
 * toward the remaining distance, with vel as its rate of change; then vel3D blends toward that
 * speed along the direction to the target, and value moves by vel3D. The closer the point, the
 * lower the speed it aims for. Step takes its sub-step count from ValueTraveller, and FixedUpdate
 * asks for more frames only when value changed.
 */
#include "core/ValueTraveller3DOld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Global.h"
#include "core/ValueTraveller.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

void ValueTraveller3DOld::RegisterType() {
    engine::TypeRegistry::Register<ValueTraveller3DOld>("ValueTraveller3DOld")
        .Field("setTransform", &ValueTraveller3DOld::setTransform)
        .Field("iterations", &ValueTraveller3DOld::iterations)
        .Field("targetValue", &ValueTraveller3DOld::targetValue)
        .Field("acceleration", &ValueTraveller3DOld::acceleration)
        .Field("deceleration", &ValueTraveller3DOld::deceleration)
        .Field("maxVelocity", &ValueTraveller3DOld::maxVelocity)
        .Field("velocityLerp", &ValueTraveller3DOld::velocityLerp)
        .Field("value", &ValueTraveller3DOld::value)
        .Method("SetAllAccelerations", &ValueTraveller3DOld::SetAllAccelerations);
}

using engine::Vector3;

void ValueTraveller3DOld::SetTargetValue(Vector3 newTarget) {
    targetValue = newTarget;
    if (newTarget != value) engine::FrameActivity::KeepAwake(); // its first step is in the frames to come
}

void ValueTraveller3DOld::SetValue(Vector3 newValue) {
    value = newValue;
    if (setTransform) transform()->SetPosition(value);
    targetValue = newValue;
    vel = 0;
}

void ValueTraveller3DOld::SetAllAccelerations(float newAccel) {
    acceleration = newAccel;
    deceleration = newAccel;
}

void ValueTraveller3DOld::FixedUpdate() {
    const Vector3 before = value;
    Step(engine::Time::FixedDeltaTime());
    if (value != before) engine::FrameActivity::KeepAwake();
}

void ValueTraveller3DOld::Step(float stepSeconds) {
    if (!(iterations > 0)) return;
    const int count = ValueTraveller::SubStepCount(iterations, cappedLogged_, *this);
    const float h = stepSeconds / iterations;
    for (int i = 0; i < count; ++i) SubStep(h);
}

void ValueTraveller3DOld::SubStep(float h) {
    const float distance = DistanceToTarget();
    const float tolerance = extraDecelerationFactor * deceleration;
    // How far speed still travels while vel is braked to zero: vel 2 at deceleration 1 needs 2
    // units.
    const float brakingDistance = vel * vel / (2 * deceleration);
    float a;
    if (speed > distance) {
        if (vel > 0) {
            a = -acceleration;
        } else if (brakingDistance >= speed - distance) {
            a = vel * vel / (2 * (speed - distance));
            // The exact braking value is kept only within a fifth of deceleration: at deceleration
            // 1, vel -2 with a gap of 1.9 gives about 1.05 and stays, while a gap of 1 gives 2 and
            // falls back to 1.
            if (!(std::fabs(a - deceleration) <= tolerance)) a = deceleration;
        } else {
            a = -acceleration;
        }
    } else {
        if (vel < 0) {
            a = acceleration;
        } else if (brakingDistance >= distance - speed) {
            // A speed standing on the distance has no braking value (0 / 0): the plain deceleration.
            const float gap = distance - speed;
            a = gap > 0 ? -vel * vel / (2 * gap) : -deceleration;
            if (!(std::fabs(a + deceleration) <= tolerance)) a = -deceleration;
        } else {
            a = acceleration;
        }
    }
    vel += a * h;
    if (maxVelocity != 0) vel = std::clamp(vel, -std::fabs(maxVelocity), std::fabs(maxVelocity));
    speed += vel * h;
    // The blend applies per sub-step, so iterations changes the steering too: at 0.1, four
    // sub-steps close about 34% of the difference to a steady goal.
    vel3D += ((targetValue - value).Normalized() * speed - vel3D) * std::clamp(velocityLerp, 0.0f, 1.0f);
    value += vel3D * h;
    if (setTransform) transform()->SetPosition(value);
    lastAcc = a;
}
