/*
 * Runs the wrapped device's opening on a second thread and keeps the outcome in an atomic state;
 * Advance reads it and moves to the null device once the answer is a refusal.
 */
#include "engine/audio/BackgroundAudioDevice.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

BackgroundAudioDevice::BackgroundAudioDevice(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

bool BackgroundAudioDevice::Open(AudioMixer& mixer) {
    if (state_.load() != ST_CLOSED) return true;
    mixer_ = &mixer;
    state_ = ST_OPENING;
    opener_ = std::thread([this] { state_ = device_->Open(*mixer_) ? ST_OPEN : ST_REFUSED; });
    return true;
}

void BackgroundAudioDevice::Advance(float seconds) {
    if (state_.load() == ST_REFUSED && !fellBack_) {
        opener_.join();
        Log::Warning(std::string("the ") + device_->Name() + " audio device did not open; playing silently");
        fallback_.Open(*mixer_);
        fellBack_ = true;
    }
    if (fellBack_) fallback_.Advance(seconds);
}

void BackgroundAudioDevice::Close() {
    // Waits for an opening still under way: the thread uses this object and the mixer, and its
    // answer decides whether the device needs closing.
    if (opener_.joinable()) opener_.join();
    if (state_.load() == ST_OPEN) device_->Close();
    fallback_.Close();
    fellBack_ = false;
    state_ = ST_CLOSED;
}

} // namespace engine
