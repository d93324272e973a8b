#pragma once
// The sound card through SDL2: 48 kHz float stereo, mixed on SDL's audio thread in blocks of 512 frames.
#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override { Close(); }
    bool Open(AudioMixer& mixer) override;
    void Close() override;
    const char* Name() const override { return "SDL"; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    AudioMixer* mixer_ = nullptr;
    std::uint32_t device_ = 0;
};

} // namespace engine
