#pragma once
// The root of a pooled effect: starts its animation and particles, and once both have finished gives its
// object back to the pool. While the game is paused it stands still and stays out of the pool.
#include "engine/base/Quaternion.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

class VFXController : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;        // optional; its controller has the trigger "Start"
    engine::Ref<engine::ParticleSystem> particles; // optional; its child systems count too

    void StartVFX(engine::Vector3 position, engine::Quaternion rotation);
    // The animation has reached its end (or there is none) and no particle is left.
    bool IsFinished() const;

    static void RegisterType();

protected:
    void Update() override;
};
