#pragma once
// Sets its 3D body's centre of mass (object space) when it starts.
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class CenterOfMass : public engine::Component {
public:
    engine::Vector3 centerOfGravity;

    static void RegisterType();

protected:
    void Start() override;
};
