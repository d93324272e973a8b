#pragma once
// The device's vibration motor. On the desktop there is none: each request is checked, logged and kept
// in a short record that tests read; a phone back end would hand the same checked requests to its motor.
// Patterns alternate off and on times in milliseconds, starting with an off time.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Vibrator {
public:
    // What a motor is asked for at most, per duration; longer ones are clamped, negative ones become 0.
    static constexpr std::int64_t kMaxMilliseconds = 10000;
    static constexpr std::size_t kMaxPatternLength = 64;
    // Requests kept in the record; the oldest go first.
    static constexpr std::size_t kRecordLength = 32;

    struct Request {
        enum class Kind {
            Duration,
            Pattern,
            Cancel
        };
        Kind kind = Kind::Duration;
        std::vector<std::int64_t> pattern; // Duration: the one duration; Pattern: the clamped pattern
        int repeat = -1;                   // Pattern: index where repetition restarts, -1 for once
    };

    static void Vibrate(std::int64_t milliseconds);
    // Refused (logged, false) when the pattern is empty or longer than kMaxPatternLength, or repeat is
    // outside -1 .. length - 1.
    static bool Vibrate(std::span<const std::int64_t> pattern, int repeat);
    static void Cancel();
    // True on the desktop: its recording vibrator stands in for a motor. Tests override it.
    static bool HasVibrator();
    static void SetHasVibratorOverride(std::optional<bool> has);

    static const std::vector<Request>& Record();
    static void ClearRecord();
    // "[0, 150] repeat -1", for log lines.
    static std::string Describe(std::span<const std::int64_t> pattern, int repeat);
};

} // namespace engine
