/*
 * Makes clips that are either decoded whole into samples_ or, for long Ogg files, kept as the
 * file's bytes in encoded_; one of the two stays empty, and that is how IsStreamed tells them
 * apart. FromBytes picks the decoder by content and checks the stream's header before it allocates
 * anything from it. WAV data ends in FromSamples, while Ogg data is built here.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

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
    // The division drops an incomplete last frame and the resize cuts its samples off: 5 floats in
    // stereo make 2 frames and leave 4 floats.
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
    int vorbisError = 0;
    // The decoder reads from bytes in place, so they are left alone until it is closed; each way
    // out below closes it.
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &vorbisError, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis stream (vorbis error " + std::to_string(vorbisError) + ")";
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    const unsigned frames = stb_vorbis_stream_length_in_samples(v);
    // Checked before the length sizes a buffer: at 44100 Hz, more than 158,760,000 frames are
    // refused.
    if (info.channels < 1 || info.channels > kMaxChannels || info.sample_rate < 1000 || frames == 0 ||
        frames > kMaxSeconds * info.sample_rate) {
        stb_vorbis_close(v);
        error = std::to_string(info.channels) + " channels at " + std::to_string(info.sample_rate) + " Hz, " +
                std::to_string(frames) + " frames is not playable";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->sampleRate_ = static_cast<int>(info.sample_rate);
    clip->channels_ = info.channels;
    clip->frames_ = frames;
    // At 48000 Hz, 384000 frames are exactly 8 s and still decode whole; one frame more streams. A
    // streamed clip keeps the header's length, which its data may fall short of.
    if (static_cast<double>(frames) / info.sample_rate > kStreamAboveSeconds) {
        // Make sure it decodes at all before keeping it to stream.
        float probe[4096];
        // The last argument counts floats but the result counts frames per channel, so a stereo
        // probe yields at most 2048.
        int got = stb_vorbis_get_samples_float_interleaved(v, info.channels, probe, 4096);
        stb_vorbis_close(v);
        if (got <= 0) {
            error = "its Ogg Vorbis stream decodes to nothing";
            return nullptr;
        }
        clip->encoded_ = std::move(bytes);
        return clip;
    }
    clip->samples_.resize(std::size_t(frames) * info.channels);
    std::size_t done = 0;
    while (done < frames) {
        // One call may return less than was asked for, so the loop goes on from the frames done so
        // far. With 100 stereo frames left it offers room for 200 floats and adds at most 100 to
        // done.
        int got =
            stb_vorbis_get_samples_float_interleaved(v, info.channels, clip->samples_.data() + done * info.channels,
                                                     static_cast<int>((frames - done) * info.channels));
        if (got <= 0) break;
        done += got;
    }
    stb_vorbis_close(v);
    if (done == 0) {
        error = "its Ogg Vorbis stream decodes to nothing";
        return nullptr;
    }
    clip->frames_ = static_cast<std::uint32_t>(done); // a truncated stream keeps what decoded
    clip->samples_.resize(done * info.channels);
    return clip;
}

} // namespace engine
