/*
 * Moves a float toward its target on one of two paths, picked by lerpVersion. FixedUpdate drives
 * the physics path: Step cuts the fixed step into equal SubStep calls, which carry position and
 * velocity in valueD and vel and copy the position to value. Update drives the other path, where
 * Lerp works on value directly. Both updates, and the calls that set value or target, ask
 * FrameActivity for more frames when there is motion to show.
 */
#include "core/ValueTraveller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

void ValueTraveller::RegisterType() {
    engine::TypeRegistry::Register<ValueTraveller>("ValueTraveller")
        .Field("iterations", &ValueTraveller::iterations)
        .Field("targetValue", &ValueTraveller::targetValue)
        .Field("acceleration", &ValueTraveller::acceleration)
        .Field("deceleration", &ValueTraveller::deceleration)
        .Field("maxVelocity", &ValueTraveller::maxVelocity)
        .Field("lerpVersion", &ValueTraveller::lerpVersion)
        .Field("lerpRate", &ValueTraveller::lerpRate)
        .Field("useUnscaledTime", &ValueTraveller::useUnscaledTime)
        .Field("value", &ValueTraveller::value)
        .Method("SetTargetValue", &ValueTraveller::SetTargetValue)
        .Method("SetAllAccelerations", &ValueTraveller::SetAllAccelerations);
}

void ValueTraveller::SetTargetValue(float newTarget) {
    targetValue = newTarget;
    if (value == newTarget) vel = 0;
    else engine::FrameActivity::KeepAwake(); // its first step is in the frames to come
}

void ValueTraveller::SetValue(float newValue, bool zeroVelocity) {
    value = newValue;
    targetValue = newValue;
    // SubStep starts from valueD and overwrites value, so a jump that left valueD behind would be
    // undone by the next sub-step.
    valueD = newValue;
    if (zeroVelocity) vel = 0;
    if (vel != 0) engine::FrameActivity::KeepAwake();
}

void ValueTraveller::SetAllAccelerations(float newAccel) {
    acceleration = newAccel;
    deceleration = newAccel;
}

void ValueTraveller::FixedUpdate() {
    if (lerpVersion) return;
    const float valueBefore = value;
    const double velBefore = vel;
    Step(useUnscaledTime ? engine::Time::FixedUnscaledDeltaTime() : engine::Time::FixedDeltaTime());
    // Frames only while it moves (or is about to: a velocity left over moves it next step). Not while
    // merely short of its target: a ValueTraveller3D keeps setting its companion's position and target,
    // and the companion standing still there must not keep the screen drawing.
    if (value != valueBefore || vel != velBefore || vel != 0) engine::FrameActivity::KeepAwake();
}

void ValueTraveller::Update() {
    if (!lerpVersion) return;
    if (Lerp(useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime()))
        engine::FrameActivity::KeepAwake();
}

void ValueTraveller::Step(float stepSeconds) {
    if (lerpVersion || !(iterations > 0)) return;
    const int count = SubStepCount(iterations, cappedLogged_, *this);
    // Divides only after SubStepCount, which may have lowered iterations to the cap: 5000 becomes
    // 1000 sub-steps of a thousandth of the step each.
    const float h = stepSeconds / iterations;
    for (int i = 0; i < count; ++i) SubStep(h);
}

int ValueTraveller::SubStepCount(float& iterations, bool& cappedLogged, const engine::Component& owner) {
    if (iterations > kMaxIterations) {
        if (!cappedLogged)
            Global::DebugLogWarning(owner.TypeName() + " on " + owner.gameObject()->name() + ": " +
                                    std::to_string(iterations) + " sub-steps a fixed step capped at " +
                                    std::to_string(static_cast<int>(kMaxIterations)));
        cappedLogged = true;
        iterations = kMaxIterations;
    }
    // Counted from 1: 1 runs one sub-step, 1.5 two, 4 four.
    int count = 1;
    while (iterations > static_cast<float>(count)) ++count;
    return count;
}

void ValueTraveller::SubStep(double h) {
    double p = valueD;
    double v = vel;
    const double target = targetValue;
    const double d = target - p;
    const double twoDecel = 2.0f * deceleration;
    double a = 0;
    bool braking = false;
    auto land = [&] {
        p = target;
        v = 0;
        a = 0;
    };
    if (p != target) {
        const double toward = p > target ? -1.0 : 1.0; // the sign of the acceleration toward the target
        if (v * toward < 0) {
            a = toward * acceleration; // moving away: turn round first
        } else if (std::fabs(d) < static_cast<double>(arrivalThreshold)) {
            land();
        } else if (v * v / twoDecel < std::fabs(d)) {
            a = toward * acceleration;
        } else {
            // Reached once v * v / (2 * deceleration) covers the gap: at speed 2 and deceleration
            // 1 that is 2 units, where a = -4 / 4 = -1. Each sub-step works it out again from the
            // actual gap, so braking that starts late is harder than deceleration.
            braking = true;
            a = -v * v / (2 * d); // exactly what brings v to 0 on the target
        }
    }
    // Both tolerances scale with deceleration: at 10, a value within 0.01 and slower than 0.1
    // snaps onto the target; at 1, within 0.001 and slower than 0.01.
    if (std::fabs(target - p) < deceleration * arrivalThreshold && std::fabs(v) < deceleration * arrivalVelThreshold)
        land();
    const double newVel = v + a * h;
    // A coarse sub-step can brake past zero: speed 2 with 0.1 to go gives a = -20, and h = 0.2
    // would yield -2. That counts as arrival, not as a reversal.
    if (braking && ((v > 0 && newVel < 0) || (v < 0 && newVel > 0))) {
        land();
    } else {
        v = newVel;
    }
    if (maxVelocity != 0) {
        const double limit = std::fabs(maxVelocity);
        v = std::clamp(v, -limit, limit);
    }
    const double next = p + v * h;
    if ((p < target && next >= target) || (p > target && next <= target)) land();
    else p = next;
    valueD = p;
    vel = v;
    lastAcc = a;
    value = static_cast<float>(p);
}

bool ValueTraveller::Lerp(float frameSeconds) {
    // The loop below runs at least once, so a frame of zero length has to leave here or it would
    // still move the value.
    if (!(frameSeconds > 0)) return false;
    const float rate = std::clamp(lerpRate, 0.0f, 1.0f);
    const float before = value;
    float counted = 0;
    // Each started 1/60 s closes a full share: a 0.04 s frame runs three rounds, and at rate 0.5
    // from 0 toward 8 the value goes 4, 6, 7.
    do {
        value += (targetValue - value) * rate;
        counted += 1.0f / 60.0f;
    } while (counted < frameSeconds);
    return value != before;
}
