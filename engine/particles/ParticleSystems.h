#pragma once
// Every particle system that is enabled on an active object; the main loop advances them once a
// frame, after the animators.
#include <vector>

namespace engine {

class ParticleSystem;

class ParticleSystems {
public:
    // Scaled systems advance by Time::DeltaTime(), unscaled ones by Time::UnscaledDeltaTime().
    static void Advance();
    // The same with the frame times given; for tests and benchmarks.
    static void Advance(float scaledSeconds, float unscaledSeconds);
    static int LiveCount() { return static_cast<int>(live_.size()); }

private:
    friend class ParticleSystem;
    static void Add(ParticleSystem* system);
    static void Remove(ParticleSystem* system);

    static std::vector<ParticleSystem*> live_;
};

} // namespace engine
