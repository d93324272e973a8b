/*
 * Wraps a Box2D body that exists between OnEnable and OnDisable. Calls go straight to that body
 * and convert between degrees and radians on the way; without a body, reads fall back to the
 * transform or to zero, and velocities and forces are dropped. Move targets are stored as flags
 * and values instead of being applied at once. Mass and inertia go through ApplyMass, which
 * rewrites the body's mass data.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void Rigidbody2D::RegisterType() {
    TypeRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag);
}

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().AddBody(*this); }
void Rigidbody2D::OnDisable() { PhysicsWorld2D::Get().RemoveBody(*this); }

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    b2MassData data;
    body_->GetMassData(&data);
    // Keeps the mass as set, not the fallback of 1 used below for zero or negative values.
    appliedMass_ = mass;
    const float m = mass > 0 ? mass : 1.0f;
    // Box2D's inertia is about the body's origin; ours is about the centre of mass.
    float centreInertia = data.I - data.mass * b2Dot(data.center, data.center);
    if (data.mass > 0) centreInertia *= m / data.mass;
    else centreInertia = m / 6.0f; // no collider: a unit square's
    // Zero counts as an override; a negative value means none is set.
    if (inertiaOverride_ >= 0) centreInertia = inertiaOverride_;
    data.mass = m;
    data.I = centreInertia + m * b2Dot(data.center, data.center);
    body_->SetMassData(&data);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) {
        const Vector3 p = transform()->position();
        return {p.x, p.y};
    }
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

// Dividing by kDegToRad turns radians into degrees: an angle of pi / 2 reads as 90.
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() / kDegToRad : transform()->eulerAngles().z; }

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kDegToRad : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float Rigidbody2D::inertia() const {
    if (!body_) return inertiaOverride_ >= 0 ? inertiaOverride_ : 0.0f;
    const b2Vec2 c = body_->GetLocalCenter();
    // GetInertia is about the body's origin, so the centre's share comes off again: 6 - 4 * 1 = 2
    // in the example in ApplyMass.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetInertia(float value) {
    // Stored first, so a value set while there is no body is still there for a later ApplyMass.
    inertiaOverride_ = value;
    ApplyMass();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (!body_) return position();
    const b2Vec2 c = body_->GetWorldCenter();
    return {c.x, c.y};
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    // An impulse changes the velocity at once, while a force acts over the next step. The last
    // argument wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode) {
    if (!body_) return;
    const b2Vec2 f(force.x, force.y), at(worldPosition.x, worldPosition.y);
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(f, at, true);
    else body_->ApplyForce(f, at, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
    // Needs no body. A second call before the target is used replaces the first.
    hasMoveTarget_ = true;
    moveTarget_ = worldPosition;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasRotationTarget_ = true;
    rotationTarget_ = degrees;
}

} // namespace engine
