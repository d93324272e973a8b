#pragma once
// A 2D body simulated by the physics world in the fixed step. The colliders on its object and on
// children without a body of their own are its fixtures. After each step a dynamic or kinematic body
// writes its place (x, y; z is kept) and its turn about z back to the object; a transform moved by
// code between steps moves the body there.
//
// The settings (type, mass, gravity scale, drags) may change at any time; the body takes them at the
// next step.
//
// Angles are in degrees and angular velocity in degrees per second, anticlockwise positive.
#include "engine/base/EnumLast.h"
#include "engine/base/Vector2.h"
#include "engine/physics2d/ForceMode2D.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D {
    Dynamic = 0,
    Kinematic = 1,
    Static = 2
};

template <> struct EnumLast<RigidbodyType2D> { static constexpr auto value = RigidbodyType2D::Static; };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;

    Vector2 position() const;
    float rotation() const;
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The rotational inertia about the centre of mass, from the colliders and the mass.
    float inertia() const;
    void SetInertia(float value);
    Vector2 worldCenterOfMass() const;
    bool IsAwake() const;
    void WakeUp();

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // For kinematic bodies: reach the place or angle by the end of the next step.
    void MovePosition(Vector2 worldPosition);
    void MoveRotation(float degrees);

    b2Body* body() const { return body_; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    // Recomputes mass and inertia after the fixtures change.
    void ApplyMass();

    b2Body* body_ = nullptr;
    float inertiaOverride_ = -1.0f;
    float appliedMass_ = 0.0f;
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_;
    bool hasRotationTarget_ = false;
    float rotationTarget_ = 0.0f;
    // Where the body last put its object, to tell a move by code from the body's own.
    Vector2 syncedPosition_;
    float syncedAngle_ = 0.0f;
};

} // namespace engine
