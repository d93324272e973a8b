/*
 * Queues itself with PhysicsWorld2D while enabled and makes its Box2D joint later, when a step
 * calls Connect. Connect gives up quietly while a needed body is missing, and joint_ staying null
 * is what makes the next step try again. Angles are degrees outside and radians inside Box2D.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void HingeJoint2D::RegisterType() {
    TypeRegistry::Register<HingeJoint2D>("HingeJoint2D")
        .Field("connectedBody", &HingeJoint2D::connectedBody)
        .Field("anchor", &HingeJoint2D::anchor)
        .Field("autoReferenceAngle", &HingeJoint2D::autoReferenceAngle)
        .Field("referenceAngle", &HingeJoint2D::referenceAngleSetting);
}

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}

void HingeJoint2D::OnEnable() { PhysicsWorld2D::Get().AddJoint(*this); }
void HingeJoint2D::OnDisable() { PhysicsWorld2D::Get().RemoveJoint(*this); }

void HingeJoint2D::Connect() {
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own || !own->body()) return; // no body: nothing to pin
    b2Body* other = nullptr;
    if (Rigidbody2D* connected = connectedBody.Get()) {
        if (!connected->body()) return; // wait until it has one
        other = connected->body();
    } else {
        other = PhysicsWorld2D::Get().Ground();
    }
    const Vector3 at = transform()->TransformPoint(Vector3(anchor.x, anchor.y, 0.0f));
    b2RevoluteJointDef def;
    // This body is the joint's first: the angle grows as the connected side turns anticlockwise
    // against it, and falls as this body does.
    def.Initialize(own->body(), other, b2Vec2(at.x, at.y));
    // Initialize has already stored the present angle between the bodies; this replaces it, so a
    // setting of 90 becomes about 1.57 radians.
    if (!autoReferenceAngle) def.referenceAngle = referenceAngleSetting / kRadToDeg;
    joint_ = static_cast<b2RevoluteJoint*>(PhysicsWorld2D::Get().world().CreateJoint(&def));
}

// Drops only the Box2D joint. The component stays in the world's list, so a later step can connect
// it again.
void HingeJoint2D::Disconnect() {
    if (joint_) PhysicsWorld2D::Get().world().DestroyJoint(joint_);
    joint_ = nullptr;
}

float HingeJoint2D::jointAngle() const { return joint_ ? joint_->GetJointAngle() * kRadToDeg : 0.0f; }
float HingeJoint2D::referenceAngle() const {
    // Before the joint exists this reports the setting, or 0 when the angle is still to be taken
    // from the poses.
    return joint_ ? joint_->GetReferenceAngle() * kRadToDeg : (autoReferenceAngle ? 0.0f : referenceAngleSetting);
}

} // namespace engine
