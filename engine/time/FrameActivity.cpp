/*
 * Gathers, between one BeginFrame and the next, the requests for another frame and the earliest
 * timed wake; marks raised inside a fixed step sit in a flag of their own, which BeginFrame leaves
 * set.
 */
#include "engine/time/FrameActivity.h"

#include <cmath>

#include "engine/time/Time.h"

namespace engine {

bool FrameActivity::sFrameAwake = false;
bool FrameActivity::sFixedAwake = false;
bool FrameActivity::sDrawn = false;
float FrameActivity::sWakeScaled = -1.0f;
float FrameActivity::sWakeUnscaled = -1.0f;

namespace {
// Keeps the shorter wait; a negative slot is empty, so 0.5 into -1 gives 0.5 and 0.2 then replaces
// it. Overdue waits become 0 to stay distinct from the empty mark.
void Earliest(float& slot, float seconds) {
    if (!std::isfinite(seconds)) return;
    if (seconds < 0.0f) seconds = 0.0f;
    if (slot < 0.0f || seconds < slot) slot = seconds;
}
} // namespace

void FrameActivity::KeepAwake() {
    if (Time::InFixedTimeStep()) sFixedAwake = true;
    else sFrameAwake = true;
}

void FrameActivity::WakeIn(float scaledSeconds) { Earliest(sWakeScaled, scaledSeconds); }

void FrameActivity::WakeInUnscaled(float seconds) { Earliest(sWakeUnscaled, seconds); }

void FrameActivity::Drawn() { sDrawn = true; }

void FrameActivity::BeginFrame() {
    sFrameAwake = false;
    sDrawn = false;
    sWakeScaled = -1.0f;
    sWakeUnscaled = -1.0f;
}

void FrameActivity::BeginFixedStep() { sFixedAwake = false; }

float FrameActivity::WakeDelay(float timeScale) {
    // At scale 0.5 a scaled wait of 1 second takes 2 on the clock, so with an unscaled wait of 3
    // the answer is 2.
    float delay = sWakeUnscaled;
    // Scaled waits never end while time stands still.
    if (sWakeScaled >= 0.0f && timeScale > 0.0f) Earliest(delay, sWakeScaled / timeScale);
    return delay;
}

void FrameActivity::Reset() {
    BeginFrame();
    sFixedAwake = false;
}

} // namespace engine
