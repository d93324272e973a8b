/*
 * Registers colliders with the physics world while they are enabled and builds their Bullet shapes
 * on request.
 */
#include "engine/physics3d/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics3d/PhysicsWorld3D.h"

namespace engine {

void Collider::OnEnable() { PhysicsWorld3D::Get().AddCollider(*this); }
void Collider::OnDisable() { PhysicsWorld3D::Get().RemoveCollider(*this); }

btCollisionShape* BoxCollider::CreateShape(Vector3 s) const {
    // btBoxShape takes half extents: size 2 at scale -3 gives 3.
    return new btBoxShape(
        btVector3(std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f));
}

btCollisionShape* SphereCollider::CreateShape(Vector3 s) const {
    // The largest axis counts, as a Bullet sphere cannot be stretched: radius 0.5 at scale (1, -3,
    // 2) gives 1.5.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return new btSphereShape(std::fabs(radius) * scale);
}

} // namespace engine
