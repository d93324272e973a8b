/*
 * Steps the enabled particle systems by their own kind of frame time, then tells FrameActivity how
 * soon a frame is needed again, going by each system's NextChangeIn.
 */
#include "engine/particles/ParticleSystems.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystems::live_;

void ParticleSystems::Advance() { Advance(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void ParticleSystems::Advance(float scaledSeconds, float unscaledSeconds) {
    // Stepping runs no game code, so the list cannot change underneath.
    for (ParticleSystem* system : live_) system->Step(system->useUnscaledTime ? unscaledSeconds : scaledSeconds);
    const bool timeRuns = Time::TimeScale() > 0.0f;
    for (const ParticleSystem* system : live_) {
        const float next = system->NextChangeIn();
        if (next == 0 && (timeRuns || system->useUnscaledTime)) {
            // One system with live particles already needs the next frame, so later wake times
            // would add nothing.
            FrameActivity::KeepAwake();
            break;
        }
        // Scaled clocks stand still at time scale 0; FrameActivity knows.
        if (next > 0) system->useUnscaledTime ? FrameActivity::WakeInUnscaled(next) : FrameActivity::WakeIn(next);
    }
}

// The search keeps a system from being listed twice, which would step it twice a frame.
void ParticleSystems::Add(ParticleSystem* system) {
    if (std::find(live_.begin(), live_.end(), system) == live_.end()) live_.push_back(system);
}

void ParticleSystems::Remove(ParticleSystem* system) { std::erase(live_, system); }

} // namespace engine
