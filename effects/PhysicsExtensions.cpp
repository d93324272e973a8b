/*
 * Builds a torque from two equal and opposite forces, which cancel as a push while both turn the
 * body the same way.
 */
#include "effects/PhysicsExtensions.h"

#include "engine/physics2d/Rigidbody2D.h"

void PhysicsExtensions::AddTorqueAtPosition(engine::Rigidbody2D& rb, float torque, engine::Vector2 rotationPoint,
                                            engine::ForceMode2D forceMode) {
    const float push = torque * rb.inertia();
    // Torque 3 on inertia 2 pushes 6 down on the right and 6 up on the left.
    rb.AddForceAtPosition({0.0f, -push}, rotationPoint + engine::Vector2(1.0f, 0.0f), forceMode);
    rb.AddForceAtPosition({0.0f, push}, rotationPoint - engine::Vector2(1.0f, 0.0f), forceMode);
}
