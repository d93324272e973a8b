/*
 * Turns a hinge's angle into a turning speed for its body. Both components are looked up once at
 * start; each fixed step the speed worked out here replaces the body's angular velocity.
 */
#include "effects/Hinge2DSpring.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void Hinge2DSpring::RegisterType() {
    engine::TypeRegistry::Register<Hinge2DSpring>("Hinge2DSpring")
        .Field("force", &Hinge2DSpring::force)
        .Field("maxForce", &Hinge2DSpring::maxForce)
        .Field("minAngle", &Hinge2DSpring::minAngle)
        .Field("restAngle", &Hinge2DSpring::restAngle);
}

void Hinge2DSpring::Start() {
    hinge_ = GetComponent<engine::HingeJoint2D>();
    body_ = GetComponent<engine::Rigidbody2D>();
}

float Hinge2DSpring::SpringSpeed(float jointAngle, float worldAngleZ) const {
    float a = jointAngle - (restAngle + worldAngleZ);
    // Wraps the difference into 0 to 360, and the next line brings it to at most 180 either way,
    // so the spring takes the shorter way round: 350 becomes -10, and a minAngle of 5 leaves -5.
    a -= 360.0f * std::floor(a / 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -minAngle) a += minAngle;
    else if (a > minAngle) a -= minAngle;
    else a = 0.0f;
    // Limits from the scene may come negative: the clamp takes their size.
    const float limit = std::fabs(maxForce);
    return std::clamp(a * force, -limit, limit);
}

void Hinge2DSpring::FixedUpdate() {
    engine::HingeJoint2D* hinge = hinge_.Get();
    engine::Rigidbody2D* body = body_.Get();
    // Without a connected hinge the body keeps its present turning speed.
    if (!hinge || !body || !hinge->IsConnected()) return;
    body->SetAngularVelocity(SpringSpeed(hinge->jointAngle(), transform()->eulerAngles().z));
}
