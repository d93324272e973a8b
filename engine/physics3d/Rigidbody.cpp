/*
 * Gives game code access to a Bullet body that PhysicsWorld3D creates on enabling and frees on
 * disabling. Position and rotation come from the object's transform, while velocities, forces and
 * sleep go straight to the body and do nothing without one. Move targets wait in fields until the
 * world's next step takes them.
 */
#include "engine/physics3d/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void Rigidbody::RegisterType() {
    TypeRegistry::Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag);
}

namespace {
Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
} // namespace

void Rigidbody::OnEnable() { PhysicsWorld3D::Get().AddBody(*this); }
void Rigidbody::OnDisable() { PhysicsWorld3D::Get().RemoveBody(*this); }

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : Vector3(); }
void Rigidbody::SetVelocity(Vector3 v) {
    if (!body_) return;
    body_->setLinearVelocity(btVector3(v.x, v.y, v.z));
    // Bullet does not wake a sleeping body when its velocity is set. Setting zero leaves it
    // asleep, as there is nothing to move.
    if (v != Vector3()) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : Vector3(); }
void Rigidbody::SetAngularVelocity(Vector3 v) {
    if (!body_) return;
    body_->setAngularVelocity(btVector3(v.x, v.y, v.z));
    if (v != Vector3()) body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }
void Rigidbody::Sleep() {
    // Kinematic bodies are left out because RebuildShape keeps them permanently active.
    if (body_ && !isKinematic) body_->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
    // The argument forces activation; without it Bullet skips static and kinematic objects.
    if (body_) body_->activate(true);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    // Set before the rebuild below, which places the child shapes relative to it.
    centerOfMass_ = local;
    if (!body_) return;
    // The object stays where it is; the body's frame moves to the new centre.
    const Transform& t = *transform();
    const Quaternion r = t.rotation();
    // The same sum as BodyPose in the world: an object at (10, 0, 0) with scale 2, no turn and
    // local (0, 1, 0) gives (10, 2, 0).
    const Vector3 origin = t.position() + r * Vector3::Scale(local, t.lossyScale());
    btTransform pose = body_->getWorldTransform();
    pose.setOrigin(btVector3(origin.x, origin.y, origin.z));
    body_->setWorldTransform(pose);
    motion_->setWorldTransform(pose);
    // Moving the frame alone would carry the colliders along with it; new child offsets put them
    // back in place.
    PhysicsWorld3D::Get().RebuildShape(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (body_) return FromBt(body_->getCenterOfMassPosition());
    const Transform& t = *transform();
    return t.position() + t.rotation() * Vector3::Scale(centerOfMass_, t.lossyScale());
}

void Rigidbody::AddForce(Vector3 force) {
    if (!body_) return;
    body_->applyCentralForce(btVector3(force.x, force.y, force.z));
    // A sleeping body is not integrated, so it has to be woken for the force to act in the next
    // step.
    body_->activate(true);
}

void Rigidbody::MovePosition(Vector3 position) {
    // Only the last target before a step counts. One set while there is no body waits until there
    // is one.
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    hasRotationTarget_ = true;
    rotationTarget_ = rotation;
}

} // namespace engine
