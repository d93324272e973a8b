#include "effects/ClampVelocity.h"

#include <cmath>

#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void ClampVelocity::RegisterType() {
    engine::TypeRegistry::Register<ClampVelocity>("ClampVelocity").Field("maxVelocity", &ClampVelocity::maxVelocity);
}

void ClampVelocity::LateUpdate() {
    engine::Rigidbody* rb = GetComponent<engine::Rigidbody>();
    if (!rb) return;
    // A negative limit from the scene means the same speed: a reversed clamp would throw the body back.
    const float limit = std::fabs(maxVelocity);
    const engine::Vector3 v = rb->velocity();
    if (v.SqrMagnitude() <= limit * limit) return;
    const float speed = v.Magnitude();
    rb->SetVelocity(speed > 0.00001f ? v * (limit / speed) : engine::Vector3());
}
