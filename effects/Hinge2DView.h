#pragma once
// Copies its 2D hinge's angles every frame, so they can be read while the game runs.
#include "engine/scene/Component.h"

class Hinge2DView : public engine::Component {
public:
    float jointAngle = 0.0f;
    float referenceAngle = 0.0f;

    static void RegisterType();

protected:
    void Update() override;
};
