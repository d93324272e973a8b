/*
 * Merges a frame's wake requests into the earliest one per clock, which WakeDelay then reduces to
 * a single delay in clock seconds.
 */
#include "engine/time/FrameActivity.h"

#include <cmath>

#include "engine/time/Time.h"

namespace engine {

namespace {
void Earliest(float& slot, float seconds) {
    if (!std::isfinite(seconds)) return;
    // An overdue wait becomes 0, due at once, because a negative slot means that none was asked.
    if (seconds < 0.0f) seconds = 0.0f;
    if (slot < 0.0f || seconds < slot) slot = seconds;
}
} // namespace

void FrameActivity::KeepAwake() {
    if (Time::InFixedTimeStep()) M().fixedAwake = true;
    else M().frameAwake = true;
}

void FrameActivity::WakeIn(float scaledSeconds) { Earliest(M().wakeScaled, scaledSeconds); }

void FrameActivity::WakeInUnscaled(float seconds) { Earliest(M().wakeUnscaled, seconds); }

void FrameActivity::Drawn() { M().drawn = true; }

void FrameActivity::BeginFrame() {
    Marks& m = M();
    m.frameAwake = false;
    m.drawn = false;
    m.wakeScaled = -1.0f;
    m.wakeUnscaled = -1.0f;
}

void FrameActivity::BeginFixedStep() { M().fixedAwake = false; }

float FrameActivity::WakeDelay(float timeScale) {
    const Marks& m = M();
    // A scaled wait of 1 at time scale 0.5 lasts 2 clock seconds, so it wins over an unscaled wait
    // of 3.
    float delay = m.wakeUnscaled;
    // Scaled waits never end while time stands still.
    if (m.wakeScaled >= 0.0f && timeScale > 0.0f) Earliest(delay, m.wakeScaled / timeScale);
    return delay;
}

} // namespace engine
