/*
 * Restarts nothing itself: OnEnable just calls Play on the particle system, and an object without
 * one is left alone.
 */
#include "effects/StartParticles.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void StartParticles::RegisterType() { engine::TypeRegistry::Register<StartParticles>("StartParticles"); }

void StartParticles::OnEnable() {
    if (engine::ParticleSystem* ps = GetComponent<engine::ParticleSystem>()) ps->Play(true);
}
