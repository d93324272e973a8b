#pragma once

namespace engine {

// Declares the particle module's component types (fields and callable methods) to the type registry;
// the app calls it once at start-up.
void RegisterParticleTypes();

} // namespace engine
