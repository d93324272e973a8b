#pragma once
// The master limiter after the mix: a stereo-linked peak limiter, so a pile of loud sounds is turned down
// for a moment instead of being clamped at full scale. Its envelope takes a new peak at once and lets it go
// over the release time; the gain follows the envelope over the attack time. What overshoots the threshold
// while the gain comes down is bent softly under the ceiling, so no sample ever reaches full scale.
// Below the threshold it changes nothing: the gain is exactly 1 and every sample passes as it is.
//
// The audio thread owns it; it allocates nothing.
namespace engine {

class PeakLimiter {
public:
    static constexpr float kThreshold = 0.891f; // -1 dBFS
    static constexpr float kCeiling = 0.98f;    // no sample goes beyond it
    static constexpr float kAttackSeconds = 0.001f;
    static constexpr float kReleaseSeconds = 0.1f;

    explicit PeakLimiter(int sampleRate);

    // Limits `frames` interleaved stereo frames in place.
    void Process(float* stereo, int frames);

    float gain() const { return gain_; }
    // The lowest gain since the last call (1: nothing was turned down), then starts again.
    float TakeLeastGain();

private:
    float attack_;  // share of the distance to a lower gain covered each frame
    float release_; // share of the envelope kept each frame as it falls back
    float envelope_ = 0;
    float gain_ = 1;
    float leastGain_ = 1;
};

} // namespace engine
