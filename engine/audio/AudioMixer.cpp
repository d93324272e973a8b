#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/VorbisStream.h"

namespace engine {

namespace {

constexpr float kRampStep = 1.0f / AudioMixer::kRampFrames;
// Decoded clips hold 16-bit frames.
constexpr float kFromSample = 1.0f / 32768.0f;

// Moves by one step and stops at the target without overshooting. A change from 0 to 1 takes
// kRampFrames frames, one from 0.5 to 1 half as many; a value already at its target stays there.
float Toward(float value, float target) {
    if (value < target) return std::min(value + kRampStep, target);
    return std::max(value - kRampStep, target);
}

} // namespace

AudioMixer::AudioMixer() {
    for (auto& p : position_) p.store(0.0f, std::memory_order_relaxed);
}

void AudioMixer::Apply(const AudioCommand& c) {
    // Handled before the voice check because the master gain belongs to no voice, so the command's
    // voice number does not matter.
    if (c.kind == AudioCommand::AC_MASTER) {
        masterTarget_ = c.gainLeft;
        return;
    }
    if (c.voice >= kVoices) return;
    Voice& v = voices_[c.voice];
    switch (c.kind) {
    case AudioCommand::AC_PLAY: {
        if (v.active) End(c.voice); // the old play is answered for before the new one takes the voice
        v = Voice{};
        v.active = true;
        v.playId = c.playId;
        v.samples = c.samples;
        v.stream = c.stream;
        v.frames = c.frames;
        v.channels = c.channels == 2 ? 2 : 1;
        v.loop = c.flag;
        v.startFrame = c.startFrame;
        v.step = c.step;
        // Gain and target start equal, so a new play begins at its full level and the attack of
        // the sound is not faded in.
        v.targetLeft = v.gainLeft = c.gainLeft;
        v.targetRight = v.gainRight = c.gainRight;
        // The decoder may stand anywhere after an earlier play; it has to start at frame 0 to
        // agree with the reset position and window.
        if (v.stream) v.stream->Rewind();
        position_[c.voice].store(0.0f, std::memory_order_relaxed);
        break;
    }
    case AudioCommand::AC_STOP:
        // A voice that has already ended is left alone, so its end is not reported twice.
        if (!v.active) break;
        // Not begun yet, or silent already: nothing to ramp down.
        if (v.startFrame > FramesMixed() || (v.gainLeft == 0 && v.gainRight == 0)) End(c.voice);
        else v.stopping = true;
        break;
    case AudioCommand::AC_GAIN:
        v.targetLeft = c.gainLeft;
        v.targetRight = c.gainRight;
        break;
    case AudioCommand::AC_STEP: v.step = c.step; break;
    case AudioCommand::AC_LOOP: v.loop = c.flag; break;
    case AudioCommand::AC_PAUSE:
        // Once the voice has been heard, its gains are not touched here: the mixing loops ramp
        // them down to silence and back up.
        v.paused = c.flag;
        // A play held back before it was heard (a chained sound) starts silent and, resumed, at once.
        if (!v.heard) {
            v.gainLeft = v.paused ? 0.0f : v.targetLeft;
            v.gainRight = v.paused ? 0.0f : v.targetRight;
        }
        break;
    case AudioCommand::AC_MASTER: break;
    }
}

void AudioMixer::End(int index) {
    Voice& v = voices_[index];
    v.active = false;
    // When the queue is full the push fails and endPending stays set, so Mix tries again at each
    // block. playId has to stay in the voice until then.
    v.endPending = !ended_.Push({static_cast<std::uint8_t>(index), v.playId});
}

// Reads forward, block after block, until the window holds the frame. If the window starts at 0
// and holds 1000 frames, asking for frame 1000 moves its start to 1000 and reads the next block
// over the old one. False means that the stream ended first; streamDone remembers this, so the
// decoder is not asked again until a rewind.
bool AudioMixer::FillWindow(Voice& v, std::uint32_t frame) {
    // The voice's index comes from its address, so v must be an element of voices_ and not a copy.
    float* window = windows_[&v - voices_.data()].data();
    while (frame >= v.windowStart + static_cast<std::uint32_t>(v.windowCount)) {
        if (v.streamDone) return false;
        v.windowStart += static_cast<std::uint32_t>(v.windowCount);
        v.windowCount = v.stream->Read(window, kStreamWindow);
        if (v.windowCount <= 0) {
            v.windowCount = 0;
            v.streamDone = true;
            return false;
        }
    }
    return true;
}

bool AudioMixer::FetchFrame(Voice& v, std::uint32_t frame, float& left, float& right) {
    if (!v.stream) {
        if (frame >= v.frames) return false;
        const std::int16_t* at = v.samples + std::size_t(frame) * v.channels;
        left = at[0] * kFromSample;
        right = (v.channels == 2 ? at[1] : at[0]) * kFromSample;
        return true;
    }
    if (frame < v.windowStart || !FillWindow(v, frame)) return false;
    const float* at = windows_[&v - voices_.data()].data() + std::size_t(frame - v.windowStart) * v.channels;
    left = at[0];
    right = v.channels == 2 ? at[1] : at[0];
    return true;
}

// Decoded clips, the common case: the voice's state is held in locals, so that writing the output (which the
// compiler cannot tell apart from the voice) does not reload it on every frame.
void AudioMixer::MixDecoded(Voice& v, float* out, int from, int frames) {
    const int index = static_cast<int>(&v - voices_.data());
    const std::int16_t* samples = v.samples;
    const std::uint32_t length = v.frames;
    const bool stereo = v.channels == 2;
    const bool loop = v.loop;
    const bool silent = v.stopping || v.paused;
    const float targetLeft = silent ? 0.0f : v.targetLeft;
    const float targetRight = silent ? 0.0f : v.targetRight;
    const double step = v.step;
    double position = v.position;
    float gainLeft = v.gainLeft, gainRight = v.gainRight;
    bool ended = false;
    for (int i = from; i < frames; ++i) {
        if (gainLeft != targetLeft) gainLeft = Toward(gainLeft, targetLeft);
        if (gainRight != targetRight) gainRight = Toward(gainRight, targetRight);
        if (silent && gainLeft == 0 && gainRight == 0) {
            ended = v.stopping;
            break;
        }
        // A pitch at or below zero holds the voice where it is, silent.
        if (!(step > 0)) continue;
        const auto frame = static_cast<std::uint32_t>(position);
        const float frac = static_cast<float>(position - frame);
        const std::int16_t* at = samples + std::size_t(frame) * (stereo ? 2 : 1);
        float left = at[0] * kFromSample;
        float right = (stereo ? at[1] : at[0]) * kFromSample;
        if (frac > 0) {
            const std::uint32_t next = frame + 1 < length ? frame + 1 : (loop ? 0 : length);
            float nextLeft = 0, nextRight = 0;
            if (next < length) {
                const std::int16_t* n = samples + std::size_t(next) * (stereo ? 2 : 1);
                nextLeft = n[0] * kFromSample;
                nextRight = (stereo ? n[1] : n[0]) * kFromSample;
            }
            left += (nextLeft - left) * frac;
            right += (nextRight - right) * frac;
        }
        out[2 * i] += left * gainLeft;
        out[2 * i + 1] += right * gainRight;
        v.heard = true;
        position += step;
        if (position >= length) {
            if (!loop) {
                ended = true;
                break;
            }
            position = std::fmod(position, static_cast<double>(length));
        }
    }
    v.position = position;
    v.gainLeft = gainLeft;
    v.gainRight = gainRight;
    if (ended) End(index);
}

void AudioMixer::MixVoice(Voice& v, float* out, int from, int frames) {
    if (!v.stream) return MixDecoded(v, out, from, frames);
    const int index = static_cast<int>(&v - voices_.data());
    for (int i = from; i < frames; ++i) {
        const bool silent = v.stopping || v.paused;
        v.gainLeft = Toward(v.gainLeft, silent ? 0.0f : v.targetLeft);
        v.gainRight = Toward(v.gainRight, silent ? 0.0f : v.targetRight);
        const bool quiet = v.gainLeft == 0 && v.gainRight == 0;
        if (v.stopping && quiet) return End(index);
        if (v.paused && quiet) return;
        // A pitch at or below zero holds the voice where it is, silent.
        if (!(v.step > 0)) continue;

        const auto frame = static_cast<std::uint32_t>(v.position);
        const float frac = static_cast<float>(v.position - frame);
        float l0, r0, l1 = 0, r1 = 0;
        if (!FetchFrame(v, frame, l0, r0)) {
            // Requiring frame > 0 ends a stream that cannot deliver even its first frame, instead
            // of rewinding it for each output frame. After a rewind, this one output frame gets
            // nothing from the voice.
            if (v.loop && v.frames > 0 && frame > 0) {
                // A stream shorter than its header said: loop from where it really ends.
                v.position = 0;
                if (v.stream) {
                    v.stream->Rewind();
                    v.windowStart = 0;
                    v.windowCount = 0;
                    v.streamDone = false;
                }
                continue;
            }
            return End(index);
        }
        if (frac > 0) {
            if (!FetchFrame(v, frame + 1, l1, r1) && v.loop && !v.stream) FetchFrame(v, 0, l1, r1);
            l0 += (l1 - l0) * frac;
            r0 += (r1 - r0) * frac;
        }
        v.heard = true;
        out[2 * i] += l0 * v.gainLeft;
        out[2 * i + 1] += r0 * v.gainRight;

        v.position += v.step;
        if (v.position >= v.frames) {
            if (!v.loop) return End(index);
            v.position = std::fmod(v.position, static_cast<double>(v.frames));
            // Decoder and window must go back together: Rewind makes the next Read start at frame
            // 0, and an empty window at 0 makes FillWindow call it. A leftover streamDone would
            // end the voice here.
            if (v.stream) {
                v.stream->Rewind();
                v.windowStart = 0;
                v.windowCount = 0;
                v.streamDone = false;
            }
        }
    }
}

void AudioMixer::Mix(float* out, int frames) {
    AudioCommand command;
    while (commands_.Pop(command)) Apply(command);
    std::fill(out, out + 2 * frames, 0.0f);
    const std::uint64_t blockStart = FramesMixed();
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[i];
        if (v.endPending) v.endPending = !ended_.Push({static_cast<std::uint8_t>(i), v.playId});
        if (!v.active) continue;
        int from = 0;
        if (v.startFrame > blockStart) {
            if (v.startFrame - blockStart >= static_cast<std::uint64_t>(frames)) continue;
            from = static_cast<int>(v.startFrame - blockStart);
        }
        MixVoice(v, out, from, frames);
        position_[i].store(static_cast<float>(v.position), std::memory_order_relaxed);
    }
    for (int i = 0; i < frames; ++i) {
        if (master_ != masterTarget_) master_ = Toward(master_, masterTarget_);
        out[2 * i] *= master_;
        out[2 * i + 1] *= master_;
    }
    limiter_.Process(out, frames);
    const float least = limiter_.TakeLeastGain();
    float before = leastLimiterGain_.load(std::memory_order_relaxed);
    while (least < before && !leastLimiterGain_.compare_exchange_weak(before, least, std::memory_order_acq_rel)) {}
    framesMixed_.store(blockStart + static_cast<std::uint64_t>(frames), std::memory_order_release);
}

} // namespace engine
