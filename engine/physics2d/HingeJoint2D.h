#pragma once
// Pins its object's body to a point: to the connected body when one is set, else to the world. The
// joint is made at the first fixed step after both bodies exist, from the poses they have then.
//
// jointAngle is the connected side's turn relative to this body's, less the reference angle, in
// degrees; with no connected body the world counts as the connected side.
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

class b2RevoluteJoint;

namespace engine {

class Rigidbody2D;

class HingeJoint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;
    // In this object's space.
    Vector2 anchor;
    // The angle between the two sides at which jointAngle reads 0, in degrees; taken from the poses
    // when the joint is made unless autoReferenceAngle is off.
    bool autoReferenceAngle = true;
    float referenceAngleSetting = 0.0f;

    float jointAngle() const;
    float referenceAngle() const;
    bool IsConnected() const { return joint_ != nullptr; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    void Connect();
    void Disconnect();

    b2RevoluteJoint* joint_ = nullptr;
};

} // namespace engine
