#include "core/ValueTraveller3D.h"

#include <algorithm>
#include <cmath>

#include "core/Global.h"
#include "core/ValueTraveller.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

void ValueTraveller3D::RegisterType() {
    engine::TypeRegistry::Register<ValueTraveller3D>("ValueTraveller3D")
        .Field("setTransform", &ValueTraveller3D::setTransform)
        .Field("targetValue", &ValueTraveller3D::targetValue)
        .Field("velocityLerpMin", &ValueTraveller3D::velocityLerpMin)
        .Field("velocityLerpMax", &ValueTraveller3D::velocityLerpMax)
        .Field("stoppedThreshold", &ValueTraveller3D::stoppedThreshold)
        .Field("value", &ValueTraveller3D::value)
        .Field("limitVelocity", &ValueTraveller3D::limitVelocity)
        .Method("ScaleSpeed", &ValueTraveller3D::ScaleSpeed);
}

using engine::Vector3;

void ValueTraveller3D::Awake() { speed = GetComponent<ValueTraveller>(); }

void ValueTraveller3D::SetTargetValue(Vector3 newTarget) {
    targetValue = newTarget;
    const Vector3 toTarget = newTarget - value;
    if (toTarget.Magnitude() > MIN_VEL) {
        if (vel.Magnitude() < stoppedThreshold) vel = toTarget.Normalized() * MIN_VEL;
        engine::FrameActivity::KeepAwake(); // on its way from the next step
    } else {
        vel = Vector3::Zero();
    }
}

void ValueTraveller3D::SetValue(Vector3 newValue) {
    value = newValue;
    targetValue = newValue;
    if (setTransform) transform()->SetPosition(value);
    if (ValueTraveller* c = speed.Get()) c->SetTargetValue(0);
    vel = Vector3::Zero();
}

void ValueTraveller3D::ScaleSpeed(float perc) {
    if (ValueTraveller* c = speed.Get()) c->vel *= perc * 0.01f;
}

void ValueTraveller3D::FixedUpdate() {
    const Vector3 before = value, velBefore = vel;
    Step(engine::Time::FixedDeltaTime());
    // Frames while it moves. Standing a hair off its target, it is at rest once its velocity no longer
    // changes: its companion lands on the remaining distance at once and gives it no more speed, and
    // what is left of the velocity can end as a speck too small to move the value or to shrink further.
    if (value != before || vel != velBefore) engine::FrameActivity::KeepAwake();
}

void ValueTraveller3D::Step(float stepSeconds) {
    ValueTraveller* c = speed.Get();
    if (!c) {
        // Without its speed profile it cannot move; one line, not one a step.
        if (!missingLogged_)
            Global::DebugLogWarning("ValueTraveller3D on " + gameObject()->name() +
                                    " needs a ValueTraveller beside it");
        missingLogged_ = true;
        return;
    }
    const float distance = DistanceToTarget();
    c->valueD = distance;
    c->SetTargetValue(0);
    const float companionVel = static_cast<float>(c->vel);
    if (companionVel > MIN_VEL) vel = vel.Normalized() * companionVel;
    if (distance > 0.00001f) {
        const Vector3 desired = (targetValue - value).Normalized() * -companionVel;
        const float angle = Vector3::Angle(vel, desired);
        const float blend = std::clamp(
            velocityLerpMin + (velocityLerpMax - velocityLerpMin) * std::clamp(angle / 180.0f, 0.0f, 1.0f), 0.0f, 1.0f);
        vel += (desired - vel) * blend;
    } else {
        vel = Vector3::Zero();
    }
    const float limit = std::fabs(c->maxVelocity);
    if (limit != 0 && limitVelocity && vel.Magnitude() > limit) vel = vel.Normalized() * limit;
    value += vel * stepSeconds;
    if (setTransform) transform()->SetPosition(value);
}
