#pragma once
// The headless device: each frame it mixes as many frames as the frame lasted, in blocks of kBlockFrames,
// on the main thread, so the audio clock runs with the game's frames. It can keep what it mixed for tests.
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    static constexpr int kBlockFrames = 512;

    bool Open(AudioMixer& mixer) override;
    void Close() override { mixer_ = nullptr; }
    void Advance(float seconds) override;
    const char* Name() const override { return "null"; }

    // Mixes exactly that many frames now.
    void MixFrames(long frames);

    // Keeps every mixed frame (interleaved stereo) from now on.
    void StartCapture() { capturing_ = true; }
    void StopCapture() { capturing_ = false; }
    const std::vector<float>& Captured() const { return captured_; }
    void ClearCapture() { captured_.clear(); }

private:
    AudioMixer* mixer_ = nullptr;
    double pendingFrames_ = 0;
    bool capturing_ = false;
    std::vector<float> block_ = std::vector<float>(2 * kBlockFrames);
    std::vector<float> captured_;
};

} // namespace engine
