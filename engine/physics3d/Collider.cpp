/*
 * Turns box and sphere settings into Bullet shapes and ties each collider's enabling and disabling
 * to the 3D world's list. CreateShape allocates a shape without placing it; the world applies
 * center when it positions the result.
 */
#include "engine/physics3d/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void SphereCollider::RegisterType() {
    TypeRegistry::Register<SphereCollider>("SphereCollider")
        .Field("center", &Collider::center)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("radius", &SphereCollider::radius);
}

void BoxCollider::RegisterType() {
    TypeRegistry::Register<BoxCollider>("BoxCollider")
        .Field("center", &Collider::center)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("size", &BoxCollider::size);
}

void Collider::OnEnable() { PhysicsWorld3D::Get().AddCollider(*this); }
void Collider::OnDisable() { PhysicsWorld3D::Get().RemoveCollider(*this); }

btCollisionShape* BoxCollider::CreateShape(Vector3 s) const {
    // Bullet takes half extents, which must not be negative: size 2 at scale -3 gives 3.
    return new btBoxShape(
        btVector3(std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f));
}

btCollisionShape* SphereCollider::CreateShape(Vector3 s) const {
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, -2, 0.5)
    // becomes 1.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return new btSphereShape(std::fabs(radius) * scale);
}

} // namespace engine
