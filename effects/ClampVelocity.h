#pragma once
// Holds its 3D body's speed to maxVelocity, after the frame's other steps.
#include "engine/scene/Component.h"

class ClampVelocity : public engine::Component {
public:
    float maxVelocity = 0.0f;

    static void RegisterType();

protected:
    void LateUpdate() override;
};
