/*
 * Steps the particle system by hand with the unscaled frame time while the time scale is near
 * zero; at other scales it does nothing.
 */
#include "effects/ParticlesUnscaledTime.h"

#include "core/Global.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

void ParticlesUnscaledTime::RegisterType() {
    engine::TypeRegistry::Register<ParticlesUnscaledTime>("ParticlesUnscaledTime");
}

void ParticlesUnscaledTime::Awake() {
    ps = GetComponent<engine::ParticleSystem>();
    Global::Assert(static_cast<bool>(ps), "No particle system atached to this");
}

void ParticlesUnscaledTime::Update() {
    engine::ParticleSystem* system = ps.Get();
    if (system && engine::Time::TimeScale() < 0.01f) {
        system->Simulate(engine::Time::UnscaledDeltaTime(), true, false);
        // Asked after the step, so a system whose particles have all just died no longer holds the
        // frame activity up.
        if (system->IsAlive()) engine::FrameActivity::KeepAwake(); // moving while the game's clock stands
    }
}
