#pragma once
// New particles of its object's system start turned as the object is turned about z; live ones keep
// their rotation.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

class ParticleRotation : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps;
    float baseAngle = 0; // radians

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
};
