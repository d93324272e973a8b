/*
 * Checks, limits, logs and records vibration requests; no motor is driven here. Both ways to
 * vibrate clamp their durations first and, like a cancel, end by adding a request to one bounded
 * list shared by the whole process, while a refused pattern never reaches that list. A separate
 * optional answer decides what HasVibrator reports.
 */
#include "engine/device/Vibrator.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::vector<Vibrator::Request> record_;
std::optional<bool> hasVibrator_;

// Leaves 150 as it is, turns 12000 into 10000 and -5 into 0.
std::int64_t Clamped(std::int64_t milliseconds) {
    return std::clamp<std::int64_t>(milliseconds, 0, Vibrator::kMaxMilliseconds);
}

void Keep(Vibrator::Request request) {
    // Making room before adding holds the list at kRecordLength: the 33rd request pushes out the
    // first.
    if (record_.size() >= Vibrator::kRecordLength) record_.erase(record_.begin());
    record_.push_back(std::move(request));
}
} // namespace

void Vibrator::Vibrate(std::int64_t milliseconds) {
    const std::int64_t ms = Clamped(milliseconds);
    Log::Info("vibrator: " + std::to_string(ms) + " ms");
    Keep({Request::Kind::Duration, {ms}, -1});
}

bool Vibrator::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
    if (pattern.empty() || pattern.size() > kMaxPatternLength) {
        Log::Error("vibrator: a pattern of " + std::to_string(pattern.size()) + " times refused (1 to " +
                   std::to_string(kMaxPatternLength) + ")");
        return false;
    }
    // Four times allow a repeat of -1 to 3. Without the cast to int, -1 would be compared as a
    // huge unsigned number and refused.
    if (repeat < -1 || repeat >= static_cast<int>(pattern.size())) {
        Log::Error("vibrator: repeat index " + std::to_string(repeat) + " refused for a pattern of " +
                   std::to_string(pattern.size()) + " times");
        return false;
    }
    Request request{Request::Kind::Pattern, {}, repeat};
    request.pattern.reserve(pattern.size());
    for (std::int64_t ms : pattern) request.pattern.push_back(Clamped(ms));
    Log::Info("vibrator: pattern " + Describe(request.pattern, repeat));
    Keep(std::move(request));
    return true;
}

void Vibrator::Cancel() {
    Log::Info("vibrator: cancel");
    Keep({Request::Kind::Cancel, {}, -1});
}

bool Vibrator::HasVibrator() { return hasVibrator_.value_or(true); }

void Vibrator::SetHasVibratorOverride(std::optional<bool> has) { hasVibrator_ = has; }

const std::vector<Vibrator::Request>& Vibrator::Record() { return record_; }

void Vibrator::ClearRecord() { record_.clear(); }

std::string Vibrator::Describe(std::span<const std::int64_t> pattern, int repeat) {
    std::string text = "[";
    for (std::size_t i = 0; i < pattern.size(); ++i) text += (i ? ", " : "") + std::to_string(pattern[i]);
    text += "] repeat ";
    text += std::to_string(repeat);
    return text;
}

} // namespace engine
