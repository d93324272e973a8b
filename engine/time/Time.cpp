#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {
// A step counts as due when the accumulator is this close below it, so frames that add up to a whole
// number of steps on paper (four of 5 ms) run it despite float rounding.
constexpr float kStepTolerance = 1e-5f;

bool IsPositive(float v) { return std::isfinite(v) && v > 0.0f; }
} // namespace

bool Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log::Error("time scale must be zero or more, refused: " + std::to_string(scale));
        return false;
    }
    S().timeScale = scale;
    return true;
}

bool Time::SetFixedDeltaTime(float seconds) {
    if (!IsPositive(seconds)) {
        Log::Error("fixed time step must be more than zero, refused: " + std::to_string(seconds));
        return false;
    }
    S().fixedDeltaTime = seconds;
    return true;
}

bool Time::SetMaximumDeltaTime(float seconds) {
    if (!IsPositive(seconds)) {
        Log::Error("maximum frame time must be more than zero, refused: " + std::to_string(seconds));
        return false;
    }
    S().maximumDeltaTime = seconds;
    return true;
}

void Time::BeginFrame(float rawSeconds) {
    State& s = S();
    // A clock that steps backwards or a garbage reading counts as no time at all.
    float unscaled = std::isfinite(rawSeconds) ? std::clamp(rawSeconds, 0.0f, s.maximumDeltaTime) : 0.0f;
    s.unscaledDeltaTime = unscaled;
    s.deltaTime = unscaled * s.timeScale;
    s.unscaledTime += unscaled;
    s.time += s.deltaTime;
    s.accumulator += s.deltaTime;
    s.inFixedTimeStep = false;
    ++s.frameCount;
}

bool Time::ConsumeFixedStep() {
    State& s = S();
    if (s.timeScale <= 0.0f || s.accumulator + kStepTolerance < s.fixedDeltaTime) return false;
    s.accumulator = std::max(0.0f, s.accumulator - s.fixedDeltaTime);
    s.fixedTime += s.fixedDeltaTime;
    return true;
}

} // namespace engine
