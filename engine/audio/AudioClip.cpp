#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavReader.h"

namespace engine {

namespace {

bool IsOgg(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

// A hostile header can claim any length; no game sound comes near an hour.
constexpr double kMaxSeconds = 3600.0;

} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> interleaved) {
    if (sampleRate <= 0 || channels < 1 || channels > kMaxChannels) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->frames_ = static_cast<std::uint32_t>(interleaved.size() / channels);
    interleaved.resize(std::size_t(clip->frames_) * channels);
    clip->samples_ = std::move(interleaved);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, std::vector<unsigned char> bytes,
                                                      std::string& error) {
    if (WavReader::IsWav(bytes)) {
        WavReader::Result wav;
        if (!WavReader::Read(bytes, wav, error)) return nullptr;
        return FromSamples(std::move(name), wav.sampleRate, wav.channels, std::move(wav.samples));
    }
    if (!IsOgg(bytes)) {
        error = "neither a WAV nor an Ogg Vorbis file";
        return nullptr;
    }
    VorbisDecoder decoder;
    if (!decoder.Open(bytes.data(), bytes.size(), error)) return nullptr;
    const std::int64_t claimed = decoder.claimedFrames();
    const int channels = decoder.channels();
    if (claimed <= 0 || claimed > kMaxSeconds * decoder.sampleRate()) {
        error = "its Ogg Vorbis stream claims " + std::to_string(claimed) + " frames at " +
                std::to_string(decoder.sampleRate()) + " Hz";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->sampleRate_ = decoder.sampleRate();
    clip->channels_ = channels;
    clip->frames_ = static_cast<std::uint32_t>(claimed);
    if (static_cast<double>(claimed) / decoder.sampleRate() > kStreamAboveSeconds) {
        // Make sure it decodes at all before keeping it to stream.
        float probe[4096];
        if (decoder.Read(probe, 4096 / channels) <= 0) {
            error = "its Ogg Vorbis stream decodes to nothing";
            return nullptr;
        }
        clip->encoded_ = std::move(bytes);
        return clip;
    }
    // At most what the last page claims, and that is below kStreamAboveSeconds: a stream that decodes to
    // more than it claims is cut where the claim ends.
    clip->samples_.resize(std::size_t(claimed) * channels);
    const int done = decoder.Read(clip->samples_.data(), static_cast<int>(claimed));
    if (done <= 0) {
        error = "its Ogg Vorbis stream decodes to nothing";
        return nullptr;
    }
    clip->frames_ = static_cast<std::uint32_t>(done); // a truncated stream keeps what decoded
    clip->samples_.resize(std::size_t(done) * channels);
    return clip;
}

} // namespace engine
