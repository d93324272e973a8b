/*
 * Opens one SDL output and lets SDL's audio thread pull sound from the mixer given to Open. The
 * mixer pointer is set before the device opens and cleared after it closes, so the callback finds
 * it for as long as it can run; the mixer must outlive that span. A successful start of SDL's
 * audio is matched by one quit, either when no device opens or in Close.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"

namespace engine {

bool SdlAudioDevice::Open(AudioMixer& mixer) {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio: SDL's audio does not start (") + SDL_GetError() + ")");
        return false;
    }
    mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Warning(std::string("no audio device opens (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer_ = nullptr;
        return false;
    }
    Log::Info(std::string("audio: SDL driver ") + SDL_GetCurrentAudioDriver() + ", 48000 Hz float stereo");
    // SDL opens a device paused, so the callback makes no sound until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_); // waits for the callback to return
    device_ = 0;
    mixer_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A stereo float frame takes 8 bytes, so a block of 4096 bytes asks the mixer for 512 frames.
    device->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace engine
