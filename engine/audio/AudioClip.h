#pragma once
// A sound as the mixer plays it, named by its file's stem. Short clips are held decoded as 16-bit frames, in
// the file's own channel count; long Ogg Vorbis clips (music) keep their encoded bytes and are decoded while
// they play. A clip loaded for later is known (name, rate, channels, length) before its frames are: it keeps
// its encoded bytes until Decode() has run, on a worker or at its first play. Sources and the mixer share a
// clip; what it holds never changes once it is ready.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Ogg clips longer than this stream; decoded whole, a 30 s stereo track would take 5.5 MB.
    static constexpr double kStreamAboveSeconds = 8.0;
    static constexpr int kMaxChannels = 2;
    // Decoded frames are 16-bit: this is full scale.
    static constexpr float kSampleScale = 32768.0f;

    // Decodes a WAV (PCM 8, 16, 24 or 32 bit, or 32-bit float) or an Ogg Vorbis file, mono or stereo, told
    // apart by their content. Null with the reason in error for anything else.
    static std::shared_ptr<const AudioClip> FromBytes(std::string name, std::vector<unsigned char> bytes,
                                                      std::string& error);
    // The same checks and the same clip, but an Ogg Vorbis clip that is decoded whole is left encoded until
    // Decode() (its header and first frames are read now, so a file that cannot play is still refused here).
    static std::shared_ptr<const AudioClip> FromBytesForLater(std::string name, std::vector<unsigned char> bytes,
                                                              std::string& error);
    // Already decoded interleaved frames in -1..1; for tests and generated sounds.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        const std::vector<float>& interleaved);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // What the header claims until the clip is ready; then what decoded.
    std::uint32_t frames() const { return frames_.load(std::memory_order_acquire); }
    // Seconds.
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames()) / sampleRate_ : 0.0f; }

    bool IsStreamed() const { return streamed_; }
    // Its frames can be handed to the mixer: decoded, streamed, or decoded to nothing (then it has 0 frames).
    bool IsReady() const { return ready_.load(std::memory_order_acquire); }
    // Decodes a clip loaded for later, at most once, on whatever thread calls it first; a second caller waits
    // for the first. Nothing for a clip that is ready.
    void Decode() const;

    // Interleaved 16-bit frames of a ready, decoded clip (empty for a streamed one).
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    // The Ogg Vorbis bytes of a streamed clip.
    const std::vector<unsigned char>& Encoded() const { return encoded_; }
    // Bytes the clip holds now: its frames, or its encoded bytes.
    std::size_t HeldBytes() const;

private:
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    bool streamed_ = false;
    mutable std::atomic<std::uint32_t> frames_{0};
    mutable std::atomic<bool> ready_{false};
    mutable std::once_flag decodeOnce_;
    // Written once, by Decode, before ready_ is set.
    mutable std::vector<std::int16_t> samples_;
    mutable std::vector<unsigned char> encoded_;
    std::size_t laterBytes_ = 0; // the encoded bytes of a clip loaded for later, readable while it decodes
};

} // namespace engine
