/*
 * Starts or stops the object's own particle system as its goal changes, and does nothing on an
 * object without one.
 */
#include "game/SuccessParticles.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"

void SuccessParticles::RegisterType() {
    engine::TypeRegistry::Register<SuccessParticles>("SuccessParticles")
        .Field("reverseShow", &SuccessParticles::reverseShow);
}

void SuccessParticles::SetSuccess(bool success) {
    engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    // Equal flags mean stop: with reverseShow true, success true stops and success false plays.
    if (success == reverseShow) particles->Stop();
    else particles->Play();
}

void SuccessParticles::SetFailed() {
    if (engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>()) particles->Stop();
}
