/*
 * Registers the 3D body and both collider types with one call, body type first.
 */
#include "engine/physics3d/Physics3DTypes.h"

#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

void RegisterPhysics3DTypes() {
    Rigidbody::RegisterType();
    BoxCollider::RegisterType();
    SphereCollider::RegisterType();
}

} // namespace engine
