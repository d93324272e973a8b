#include "app/EngineModules.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/particles/RegisterParticleTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tweens.h"

void EngineModules::RegisterTypes() {
    engine::RegisterAnimTypes();
    engine::RegisterParticleTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPhysics2DTypes();
}

void EngineModules::PlugInto(engine::App& app) {
    using engine::FramePhase;
    app.SetPhase(FramePhase::Tweens, [] { engine::Tweens::Advance(); });
    app.SetPhase(FramePhase::Animation, [] { engine::AnimationSystem::Advance(); });
    app.SetPhase(FramePhase::Particles, [] { engine::ParticleSystems::Advance(); });
}
