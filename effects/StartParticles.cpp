/*
 * Starts the effect on every enable; without a particle system nothing happens.
 */
#include "effects/StartParticles.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

void StartParticles::OnEnable() {
    if (engine::ParticleSystem* ps = GetComponent<engine::ParticleSystem>()) ps->Play(true);
}
