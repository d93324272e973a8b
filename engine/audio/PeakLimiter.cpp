#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Above the threshold a sample bends toward the ceiling and never reaches it.
float Soft(float x) {
    constexpr float kRoom = PeakLimiter::kCeiling - PeakLimiter::kThreshold;
    const float magnitude = std::fabs(x);
    if (magnitude <= PeakLimiter::kThreshold) return x;
    const float over = (magnitude - PeakLimiter::kThreshold) / kRoom;
    return std::copysign(PeakLimiter::kThreshold + kRoom * over / (1.0f + over), x);
}

} // namespace

PeakLimiter::PeakLimiter(int sampleRate)
    : attack_(1.0f - std::exp(-1.0f / (kAttackSeconds * sampleRate))),
      release_(std::exp(-1.0f / (kReleaseSeconds * sampleRate))) {}

void PeakLimiter::Process(float* stereo, int frames) {
    float least = leastGain_;
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        if (std::isnan(peak)) { // kept out of the envelope, which would otherwise stay NaN for good
            left = right = 0;
            continue;
        }
        envelope_ = peak >= envelope_ ? peak : peak + (envelope_ - peak) * release_;
        const float target = envelope_ > kThreshold ? kThreshold / envelope_ : 1.0f;
        // Down over the attack time; back up as fast as the envelope falls, which is the release.
        gain_ = target < gain_ ? gain_ + (target - gain_) * attack_ : target;
        least = std::min(least, gain_);
        if (gain_ == 1.0f && peak <= kThreshold) continue;
        left = Soft(left * gain_);
        right = Soft(right * gain_);
    }
    leastGain_ = least;
}

float PeakLimiter::TakeLeastGain() {
    const float least = leastGain_;
    leastGain_ = 1;
    return least;
}

} // namespace engine
