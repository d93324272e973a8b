#pragma once
// Keeps its object's particles moving on real time while the game is paused (time scale below 0.01).
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

class ParticlesUnscaledTime : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
};
