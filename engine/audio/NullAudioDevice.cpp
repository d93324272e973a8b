/*
 * Turns elapsed time into whole frames and pulls them from the mixer block by block on the calling
 * thread.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

bool NullAudioDevice::Open(AudioMixer& mixer) {
    mixer_ = &mixer;
    return true;
}

void NullAudioDevice::Advance(float seconds) {
    if (!(seconds > 0)) return;
    // The fraction is carried over so the clock does not drift: 0.01001 s is 480.48 frames, of
    // which 480 are mixed and 0.48 waits.
    pendingFrames_ += static_cast<double>(seconds) * AudioMixer::kSampleRate;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    MixFrames(static_cast<long>(whole));
}

void NullAudioDevice::MixFrames(long frames) {
    if (!mixer_) return;
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long>(frames, kBlockFrames));
        mixer_->Mix(block_.data(), n);
        if (capturing_) captured_.insert(captured_.end(), block_.begin(), block_.begin() + 2 * n);
        frames -= n;
    }
}

} // namespace engine
