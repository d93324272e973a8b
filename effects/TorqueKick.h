#pragma once
// Gives its 2D body one turn as it starts, through PhysicsExtensions.AddTorqueAtPosition about a point
// offset from the body's centre: a gallery's way of showing the turn.
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

class TorqueKick : public engine::Component {
public:
    float torque = 1;      // as AddTorqueAtPosition takes it; clockwise for a positive one
    engine::Vector2 pivot; // the turn's point, from the body's position

    static void RegisterType();

protected:
    void Start() override;
};
