#pragma once
// Moves a point toward a target, steering its velocity toward the target while a companion ValueTraveller
// on the same object, travelling down the remaining distance, gives the speed profile (acceleration,
// braking, speed limit). Places its object there when set to.
#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class ValueTraveller;

class ValueTraveller3D : public engine::Component {
public:
    static constexpr float MIN_VEL = 0.00001f;

    bool setTransform = true;
    engine::Vector3 targetValue;
    float velocityLerpMin = 0.1f;  // steering blend when the velocity already points at the target
    float velocityLerpMax = 0.3f;  // ... when it points directly away
    float stoppedThreshold = 0.1f; // below this speed a new target gives a fresh heading
    engine::Vector3 value;
    engine::Vector3 vel;
    bool limitVelocity = true;         // the companion's maxVelocity caps the speed
    engine::Ref<ValueTraveller> speed; // the companion, found when the object wakes

    void SetTargetValue(engine::Vector3 newTarget);
    void SetValue(engine::Vector3 newValue);
    // Multiplies the companion's velocity by perc percent.
    void ScaleSpeed(float perc);
    float DistanceToTarget() const { return engine::Vector3::Distance(value, targetValue); }

    // One fixed step of stepSeconds (the scaled fixed step when the engine calls it).
    void Step(float stepSeconds);

    static void RegisterType();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    bool missingLogged_ = false;
};
