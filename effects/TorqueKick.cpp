/*
 * Applies a single impulse in Start, if there is a body. The pivot is added to the body's position
 * unrotated, so it follows the world's axes.
 */
#include "effects/TorqueKick.h"

#include "effects/PhysicsExtensions.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/TypeRegistry.h"

void TorqueKick::RegisterType() {
    engine::TypeRegistry::Register<TorqueKick>("TorqueKick")
        .Field("torque", &TorqueKick::torque)
        .Field("pivot", &TorqueKick::pivot);
}

void TorqueKick::Start() {
    if (engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>())
        PhysicsExtensions::AddTorqueAtPosition(*body, torque, body->position() + pivot, engine::ForceMode2D::Impulse);
}
