#pragma once
// A 3D body simulated in the fixed step, its shape made of the colliders on its object. After each
// step a dynamic body writes its pose back to the object; a transform moved by code between steps moves
// the body there; changed settings (mass, kinematic, gravity, drags) take effect at the next step. Bodies
// at rest fall asleep after a while and wake when touched or told to.
#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCompoundShape;
struct btDefaultMotionState;

namespace engine {

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const; // radians per second
    void SetAngularVelocity(Vector3 v);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    // In the object's space; the body turns about it.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vector3 local);
    Vector3 worldCenterOfMass() const;
    void AddForce(Vector3 force);
    // Go to the place or rotation at the next step (through the body, so contacts see the move).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    btRigidBody* body() const { return body_; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld3D;

    btRigidBody* body_ = nullptr;
    btCompoundShape* shape_ = nullptr;
    btDefaultMotionState* motion_ = nullptr;
    Vector3 centerOfMass_;
    Vector3 builtScale_{1, 1, 1};
    // The settings the body was last built with; a change rebuilds it at the next step.
    float builtMass_ = 0.0f;
    bool builtKinematic_ = false, builtUseGravity_ = true;
    float builtDrag_ = 0.0f, builtAngularDrag_ = 0.0f;
    bool hasMoveTarget_ = false, hasRotationTarget_ = false;
    Vector3 moveTarget_;
    Quaternion rotationTarget_;
    // The object's pose as the body last left it, to tell a move by code.
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
};

} // namespace engine
