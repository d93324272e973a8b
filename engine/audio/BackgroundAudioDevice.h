#pragma once
// A sound card that opens on a thread of its own, so that the window, its first frame and the game's
// loading do not wait for the sound system's start-up (tens of milliseconds on a desktop, more where no card
// answers). Until it is open nothing is mixed and the audio clock stands; if it does not open, the null
// device takes over on the main thread, as when a card is missing at start.
#include <atomic>
#include <memory>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {

class BackgroundAudioDevice : public AudioDevice {
public:
    explicit BackgroundAudioDevice(std::unique_ptr<AudioDevice> device);
    ~BackgroundAudioDevice() override { Close(); }

    // Starts opening the device and answers true at once.
    bool Open(AudioMixer& mixer) override;
    void Close() override;
    void Advance(float seconds) override;
    const char* Name() const override { return device_->Name(); }

    // The device answered: opened or refused.
    bool Settled() const { return state_.load() != ST_OPENING; }
    bool Playing() const { return state_.load() == ST_OPEN; }

private:
    enum eState {
        ST_CLOSED,
        ST_OPENING,
        ST_OPEN,
        ST_REFUSED
    };

    std::unique_ptr<AudioDevice> device_;
    NullAudioDevice fallback_;
    AudioMixer* mixer_ = nullptr;
    std::thread opener_;
    std::atomic<int> state_{ST_CLOSED};
    bool fellBack_ = false;
};

} // namespace engine
