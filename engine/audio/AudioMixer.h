#pragma once
// Mixes up to kVoices clips into float stereo at a fixed output rate. The main thread queues commands
// (Send) and reads the voices that ended (ReceiveEnded); the device's thread calls Mix. Mix allocates
// nothing and takes no lock: commands and ends travel through single-producer single-consumer rings.
//
// The sum goes through the master volume, then a peak limiter (PeakLimiter), never a hard clamp.
// Every voice resamples by linear interpolation for its pitch. Gain changes, pauses and stops ramp over
// kRampFrames so nothing clicks; a play starts at once at its gain, on the exact frame it was scheduled for.
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/AudioCommand.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kVoices = 64;
    static constexpr int kSampleRate = 48000;
    static constexpr int kRampFrames = 240;    // 5 ms
    static constexpr int kStreamWindow = 2048; // frames of a streamed voice decoded ahead

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Main thread. False when the ring is full (the caller keeps the command for later).
    bool Send(const AudioCommand& command) { return commands_.Push(command); }
    bool ReceiveEnded(AudioVoiceEnded& out) { return ended_.Pop(out); }

    // Audio thread: adds nothing, overwrites out with `frames` interleaved stereo frames.
    void Mix(float* out, int frames);

    // Frames mixed since start: the audio clock.
    std::uint64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
    double ClockSeconds() const { return static_cast<double>(FramesMixed()) / kSampleRate; }
    // The master limiter's lowest gain since the last call (1: it turned nothing down).
    float TakeLeastLimiterGain() { return leastLimiterGain_.exchange(1.0f, std::memory_order_acq_rel); }
    // Clip frames into the voice's play, as of the last block.
    float VoicePosition(int voice) const { return position_[voice].load(std::memory_order_relaxed); }

private:
    struct Voice {
        bool active = false;
        bool stopping = false;
        bool paused = false;
        bool loop = false;
        bool endPending = false; // ended, but the answer ring was full
        bool heard = false;      // has put out a frame: before that, pauses and resumes need no ramp
        std::uint32_t playId = 0;
        const std::int16_t* samples = nullptr;
        VorbisStream* stream = nullptr;
        std::uint32_t frames = 0;
        int channels = 1;
        std::uint64_t startFrame = 0;
        double position = 0; // clip frames
        float step = 1;
        float targetLeft = 0, targetRight = 0;
        float gainLeft = 0, gainRight = 0;
        // Streamed voices: decoded frames [windowStart, windowStart + windowCount) of the clip.
        std::uint32_t windowStart = 0;
        int windowCount = 0;
        bool streamDone = false;
    };

    void Apply(const AudioCommand& c);
    void MixVoice(Voice& v, float* out, int from, int frames);
    void MixDecoded(Voice& v, float* out, int from, int frames);
    void End(int index);
    bool FetchFrame(Voice& v, std::uint32_t frame, float& left, float& right);
    bool FillWindow(Voice& v, std::uint32_t frame);

    SpscQueue<AudioCommand, 1024> commands_;
    SpscQueue<AudioVoiceEnded, 256> ended_;
    std::array<Voice, kVoices> voices_{};
    std::array<std::atomic<float>, kVoices> position_{};
    // One window per voice, kept beside the voices so the mixer never allocates. Left unset: a window is
    // written before it is read, and the pages of windows no stream has used never become resident (1 MB).
    std::array<std::array<float, kStreamWindow * 2>, kVoices> windows_;
    float masterTarget_ = 1, master_ = 1;
    PeakLimiter limiter_{kSampleRate};
    std::atomic<float> leastLimiterGain_{1.0f};
    std::atomic<std::uint64_t> framesMixed_{0};
};

} // namespace engine
