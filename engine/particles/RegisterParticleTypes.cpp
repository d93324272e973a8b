/*
 * Hands the particle module's start-up registration straight on to ParticleSystem::RegisterType.
 */
#include "engine/particles/RegisterParticleTypes.h"

#include "engine/particles/ParticleSystem.h"

namespace engine {

void RegisterParticleTypes() { ParticleSystem::RegisterType(); }

} // namespace engine
