#pragma once
// Plays its object's particle system, with its children's, each time it is enabled.
#include "engine/scene/Component.h"

class StartParticles : public engine::Component {
public:
    static void RegisterType();

protected:
    void OnEnable() override;
};
