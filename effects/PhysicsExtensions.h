#pragma once
// Helpers on 2D bodies that the engine's body does not offer itself.
#include "engine/base/Vector2.h"
#include "engine/physics2d/ForceMode2D.h"

namespace engine {
class Rigidbody2D;
}

class PhysicsExtensions {
public:
    // Turns the body about rotationPoint with no net push: a pair of opposite forces one unit either
    // side of the point, each torque x the body's inertia; clockwise for a positive torque.
    static void AddTorqueAtPosition(engine::Rigidbody2D& rb, float torque, engine::Vector2 rotationPoint,
                                    engine::ForceMode2D forceMode);
};
