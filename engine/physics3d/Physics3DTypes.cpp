/*
 * Ties names in scene files to component types and the members they fill, so a changed string
 * breaks scenes that use the old one.
 */
#include "engine/physics3d/Physics3DTypes.h"

#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterPhysics3DTypes() {
    TypeRegistry::Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag);
    // Collider itself is not registered here, so its center and isTrigger are listed again for
    // each shape.
    TypeRegistry::Register<BoxCollider>("BoxCollider")
        .Field("center", &Collider::center)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("size", &BoxCollider::size);
    TypeRegistry::Register<SphereCollider>("SphereCollider")
        .Field("center", &Collider::center)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("radius", &SphereCollider::radius);
}

} // namespace engine
