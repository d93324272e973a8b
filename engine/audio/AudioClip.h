#pragma once
// A sound as the mixer plays it, named by its file's stem. Short clips are decoded to float frames when
// they load; long Ogg Vorbis clips (music) keep their encoded bytes and are decoded while they play.
// A clip never changes once made; sources and the mixer share it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Ogg clips longer than this stream; decoded whole, a 30 s stereo track would take 11 MB.
    static constexpr double kStreamAboveSeconds = 8.0;
    static constexpr int kMaxChannels = 2;

    // Decodes a WAV (PCM 8, 16, 24 or 32 bit, or 32-bit float) or an Ogg Vorbis file, mono or stereo, told
    // apart by their content. Null with the reason in error for anything else.
    static std::shared_ptr<const AudioClip> FromBytes(std::string name, std::vector<unsigned char> bytes,
                                                      std::string& error);
    // Already decoded interleaved frames; for tests and generated sounds.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> interleaved);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::uint32_t frames() const { return frames_; }
    // Seconds.
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f; }

    bool IsStreamed() const { return !encoded_.empty(); }
    // Interleaved frames of a decoded clip (empty for a streamed one).
    const std::vector<float>& Samples() const { return samples_; }
    // The Ogg Vorbis bytes of a streamed clip.
    const std::vector<unsigned char>& Encoded() const { return encoded_; }

private:
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::uint32_t frames_ = 0;
    std::vector<float> samples_;
    std::vector<unsigned char> encoded_;
};

} // namespace engine
