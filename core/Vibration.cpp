/*
 * Plays durations and patterns on the device's vibrator. The overloads funnel into two: the
 * default and seconds forms end in the millisecond one, and the enum form passes its table row to
 * the span one. The millisecond overload does not look at the switch, so the forms that lead to it
 * test the switch first.
 */
#include "core/Vibration.h"

#include <string>

#include "core/Global.h"
#include "engine/base/EngineState.h"
#include "engine/device/Platform.h"
#include "engine/device/Vibrator.h"

namespace {
constexpr const char* kVibrateLine = ">>>>>>>>>>>>>> VIBRATE <<<<<<<<<<<<<<";

// Rows are indexed by ePattern, so they must keep its order. {0, 150, 350, 150} starts at once:
// 150 ms on, 350 off, 150 on. The last three rows each fill 1000 ms, off time included, which
// makes them a once-a-second pulse when repeated.
const std::array<std::vector<std::int64_t>, static_cast<std::size_t>(Vibration::ePattern::EP_COUNT)> kPatterns = {{
    {0, 150},
    {0, 500},
    {0, 1000},
    {0, 150, 350, 150},
    {0, 200, 300, 200, 300, 200, 300, 1000},
    {0, 150, 850},
    {0, 400, 600},
    {0, 700, 300},
}};

// In memory only, in the current World (EngineState): on at every start, the player's choice lasting until
// the game ends.
struct Switch {
    bool on = true;
};
bool& UseVibrationSwitch() { return engine::EngineState::Of<Switch>().on; }
} // namespace

bool Vibration::UseVibration() { return UseVibrationSwitch(); }

void Vibration::SetUseVibration(bool on) { UseVibrationSwitch() = on; }

const std::vector<std::int64_t>& Vibration::Pattern(ePattern pattern) {
    return kPatterns[static_cast<std::size_t>(pattern)];
}

void Vibration::Vibrate() {
    if (UseVibration()) Vibrate(DEFAULT_SECONDS);
}

void Vibration::Vibrate(float seconds) {
    // Without the cast the float product would pick this same overload and recurse without end.
    if (UseVibration()) Vibrate(static_cast<std::int64_t>(seconds * 1000.0f));
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    Global::DebugLog(kVibrateLine);
    engine::Vibrator::Vibrate(milliseconds); // clamps to what a motor takes
}

void Vibration::Vibrate(ePattern pattern, bool repeat) {
    if (!UseVibration()) return;
    const int index = static_cast<int>(pattern);
    if (index < 0 || index >= static_cast<int>(ePattern::EP_COUNT)) {
        Global::DebugLogError("Vibrate: no pattern " + std::to_string(index));
        return;
    }
    // Repeating restarts the whole pattern, off time included.
    Vibrate(kPatterns[static_cast<std::size_t>(index)], repeat ? 0 : -1);
}

void Vibration::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
    if (!UseVibration()) return;
    Global::DebugLog(kVibrateLine);
    engine::Vibrator::Vibrate(pattern, repeat);
}

bool Vibration::HasVibrator() { return engine::Vibrator::HasVibrator(); }

void Vibration::Cancel() { engine::Vibrator::Cancel(); }

bool Vibration::isAndroid() { return engine::Platform::Current() == engine::Platform::Kind::Android; }
