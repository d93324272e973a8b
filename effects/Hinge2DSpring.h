#pragma once
// A spring on a 2D hinge: each fixed step it sets the body's turning speed from how far the hinge has
// swung past a dead zone around its rest angle.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class HingeJoint2D;
class Rigidbody2D;
} // namespace engine

class Hinge2DSpring : public engine::Component {
public:
    float force = 1.0f;     // degrees per second of turn per degree beyond the dead zone
    float maxForce = 20.0f; // the largest turning speed, either way
    float minAngle = 5.0f;  // half-width of the dead zone, degrees
    float restAngle = 0.0f;

    // The turning speed for a hinge angle and the object's own turn about z (both degrees).
    float SpringSpeed(float jointAngle, float worldAngleZ) const;

    static void RegisterType();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::HingeJoint2D> hinge_;
    engine::Ref<engine::Rigidbody2D> body_;
};
