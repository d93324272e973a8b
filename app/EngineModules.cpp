#include "app/EngineModules.h"

#include "engine/app/App.h"

#ifdef KINDLING_HAS_ENGINE_TWEEN
#include "engine/tween/Tweens.h"
#endif
#ifdef KINDLING_HAS_ENGINE_PARTICLES
#include "engine/particles/ParticleSystems.h"
#include "engine/particles/RegisterParticleTypes.h"
#endif

void EngineModules::RegisterTypes() {
#ifdef KINDLING_HAS_ENGINE_PARTICLES
    engine::RegisterParticleTypes();
#endif
}

void EngineModules::PlugInto(engine::App& app) {
    using engine::FramePhase;
#ifdef KINDLING_HAS_ENGINE_TWEEN
    app.SetPhase(FramePhase::Tweens, [] { engine::Tweens::Advance(); });
#endif
#ifdef KINDLING_HAS_ENGINE_PARTICLES
    app.SetPhase(FramePhase::Particles, [] { engine::ParticleSystems::Advance(); });
#endif
    (void)app;
}
