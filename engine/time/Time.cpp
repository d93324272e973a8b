#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {

Time::State Time::sState;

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
    sState.timeScale = scale;
    return true;
}

bool Time::SetFixedDeltaTime(float seconds) {
    if (!IsPositive(seconds)) {
        Log::Error("fixed time step must be more than zero, refused: " + std::to_string(seconds));
        return false;
    }
    sState.fixedDeltaTime = seconds;
    return true;
}

bool Time::SetMaximumDeltaTime(float seconds) {
    if (!IsPositive(seconds)) {
        Log::Error("maximum frame time must be more than zero, refused: " + std::to_string(seconds));
        return false;
    }
    sState.maximumDeltaTime = seconds;
    return true;
}

void Time::BeginFrame(float rawSeconds) {
    // A clock that steps backwards or a garbage reading counts as no time at all.
    float unscaled = std::isfinite(rawSeconds) ? std::clamp(rawSeconds, 0.0f, sState.maximumDeltaTime) : 0.0f;
    sState.unscaledDeltaTime = unscaled;
    sState.deltaTime = unscaled * sState.timeScale;
    sState.unscaledTime += unscaled;
    sState.time += sState.deltaTime;
    sState.accumulator += sState.deltaTime;
    sState.inFixedTimeStep = false;
    ++sState.frameCount;
}

bool Time::ConsumeFixedStep() {
    if (sState.timeScale <= 0.0f || sState.accumulator + kStepTolerance < sState.fixedDeltaTime) return false;
    sState.accumulator = std::max(0.0f, sState.accumulator - sState.fixedDeltaTime);
    sState.fixedTime += sState.fixedDeltaTime;
    return true;
}

void Time::Reset() { sState = State{}; }

} // namespace engine
