#pragma once
// Makes the device vibrate, for a duration or by one of eight patterns, behind the player's switch
// useVibration. The switch lives in memory only (the current World's): it is on at every start, and the
// player's choice lasts until the game ends. Patterns alternate off and on times in milliseconds,
// starting with an off time.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class Vibration {
public:
    Vibration() = delete;

    enum class ePattern : int {
        EP_SHORT = 0,
        EP_MEDIUM,
        EP_LONG,
        EP_QUICK_DOUBLE,
        EP_BAD,
        EP_SHORT_PULSE,
        EP_MEDIUM_PULSE,
        EP_LONG_PULSE,
        EP_COUNT
    };
    static constexpr float DEFAULT_SECONDS = 0.25f;

    // The player's switch; on unless the player turned it off in this run.
    static bool UseVibration();
    static void SetUseVibration(bool on);
    static const std::vector<std::int64_t>& Pattern(ePattern pattern);

    // A quarter-second buzz, when the switch is on.
    static void Vibrate();
    // seconds * 1000, truncated, when the switch is on.
    static void Vibrate(float seconds);
    // Whatever the switch says.
    static void Vibrate(std::int64_t milliseconds);
    // Once, or repeated from its start until Cancel, when the switch is on; a value outside the eight is
    // refused (logged).
    static void Vibrate(ePattern pattern, bool repeat);
    // When the switch is on; the vibrator refuses (logs) a repeat index outside -1 .. length - 1.
    static void Vibrate(std::span<const std::int64_t> pattern, int repeat);
    static bool HasVibrator();
    // Whatever the switch says.
    static void Cancel();
    static bool isAndroid();
};
