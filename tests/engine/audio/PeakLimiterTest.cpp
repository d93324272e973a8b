// The master limiter: transparent below its threshold, never at full scale above it, and smooth both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/PeakLimiter.h"

using engine::PeakLimiter;

namespace {

constexpr int kRate = 48000;

// A stereo sine of that amplitude, `seconds` long.
std::vector<float> Sine(float amplitude, float seconds, float hz = 440) {
    // Samples are interleaved left and right, two floats a frame. The frame count is cut to a
    // whole number before it is doubled, so the buffer never ends on half a frame: 0.5 s gives
    // 24000 frames, 48000 floats.
    std::vector<float> s(std::size_t(seconds * kRate) * 2);
    for (std::size_t i = 0; i < s.size() / 2; ++i)
        s[2 * i] = s[2 * i + 1] = amplitude * std::sin(2 * 3.14159265f * hz * float(i) / kRate);
    return s;
}

TEST(PeakLimiter, BelowTheThresholdEverySamplePassesAsItIs) {
    PeakLimiter limiter(kRate);
    // The sine peaks at the threshold itself, so this holds the boundary too, and the exact
    // comparison fails on the slightest gain or delay.
    std::vector<float> quiet = Sine(PeakLimiter::kThreshold, 0.5f);
    const std::vector<float> before = quiet;
    limiter.Process(quiet.data(), static_cast<int>(quiet.size() / 2));
    EXPECT_EQ(quiet, before);
    EXPECT_EQ(limiter.TakeLeastGain(), 1.0f);
}

TEST(PeakLimiter, LoudInputStaysUnderTheCeilingAndTheGainMovesSmoothly) {
    struct Case {
        const char* name;
        float amplitude;
    } cases[] = {{"just over", 1.0f}, {"four times full scale", 4.0f}, {"a pile of sounds", 12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeakLimiter limiter(kRate);
        std::vector<float> signal = Sine(0.3f, 0.2f);
        std::vector<float> loud = Sine(c.amplitude, 0.3f);
        std::vector<float> after = Sine(0.3f, 1.0f);
        signal.insert(signal.end(), loud.begin(), loud.end());
        signal.insert(signal.end(), after.begin(), after.end());
        float peak = 0, gain = 1, biggestStep = 0;
        for (std::size_t i = 0; i < signal.size() / 2; ++i) {
            // One frame a call, so the gain can be read after each; the count passed is in frames,
            // not floats.
            limiter.Process(&signal[2 * i], 1);
            peak = std::max(peak, std::fabs(signal[2 * i]));
            biggestStep = std::max(biggestStep, std::fabs(limiter.gain() - gain));
            gain = limiter.gain();
        }
        EXPECT_LT(peak, PeakLimiter::kCeiling);
        // Read after the quiet tail, so it must answer the lowest gain reached, not the present
        // one. At amplitude 4 that is a quarter of the threshold, with 1% to spare.
        EXPECT_LT(limiter.TakeLeastGain(), PeakLimiter::kThreshold / c.amplitude * 1.01f) << "it turned the burst down";
        EXPECT_LT(biggestStep, 0.05f) << "no jump in gain to click";
        EXPECT_EQ(gain, 1.0f) << "back to no reduction once the burst has gone";
    }
}

TEST(PeakLimiter, ANotANumberFrameIsSilencedAndTheLimiterGoesOn) {
    PeakLimiter limiter(kRate);
    // Only the left sample is bad, yet both channels of that frame must come out as zero, and the
    // next frame must pass untouched.
    std::vector<float> s = {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f, 0.5f};
    limiter.Process(s.data(), 2);
    EXPECT_EQ(s, (std::vector<float>{0.0f, 0.0f, 0.5f, 0.5f}));
    EXPECT_EQ(limiter.gain(), 1.0f);
}

} // namespace
