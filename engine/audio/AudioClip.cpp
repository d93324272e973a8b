/*
 * Turns the bytes of a WAV or Ogg Vorbis file, or ready-made float samples, into a shared clip.
 * WAV data and raw samples become 16-bit samples at once. An Ogg stream is only probed at first:
 * the clip keeps the encoded bytes and the claimed length, and Decode later swaps them for
 * samples, unless the clip is long enough to be streamed and so keeps its bytes. The ready flag
 * separates the two stages, and the size and decode calls both go by it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/PlayableSample.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavReader.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

bool IsOgg(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

// A hostile header can claim any length; no game sound comes near an hour.
constexpr double kMaxSeconds = 3600.0;
constexpr int kBlockFrames = 4096;

std::int16_t ToSample(float value) {
    // The lower bound of the scale fits 16 bits but the upper one does not, so a value that scales
    // to kSampleScale itself is stored as kSampleScale - 1.
    const float scaled = std::round(PlayableSample(value) * AudioClip::kSampleScale);
    return static_cast<std::int16_t>(std::min(scaled, AudioClip::kSampleScale - 1));
}

void AppendSamples(const float* from, std::size_t count, std::vector<std::int16_t>& out) {
    for (std::size_t i = 0; i < count; ++i) out.push_back(ToSample(from[i]));
}

struct OggHeader {
    int channels = 0;
    int sampleRate = 0;
    unsigned frames = 0;
};

// Opens the stream, checks what its header says and that its first packet decodes.
bool ProbeOgg(const std::vector<unsigned char>& bytes, OggHeader& header, std::string& error) {
    VorbisDecoder decoder;
    if (!decoder.Open(bytes.data(), bytes.size(), error)) return false;
    const std::int64_t claimed = decoder.claimedFrames();
    // The limit grows with the rate: at 48000 Hz it is 172,800,000 frames, a count that the cast
    // to unsigned below still holds.
    if (claimed <= 0 || claimed > kMaxSeconds * decoder.sampleRate()) {
        error = "its Ogg Vorbis stream claims " + std::to_string(claimed) + " frames at " +
                std::to_string(decoder.sampleRate()) + " Hz";
        return false;
    }
    header.channels = decoder.channels();
    header.sampleRate = decoder.sampleRate();
    header.frames = static_cast<unsigned>(claimed);
    // One frame asks the decoder for its first packet, which is enough to know the audio data decodes.
    float probe[AudioClip::kMaxChannels];
    if (decoder.Read(probe, 1) <= 0) {
        error = "its Ogg Vorbis stream decodes to nothing";
        return false;
    }
    return true;
}

// The whole stream as 16-bit frames: what decodes, at most what the last page claims (a stream that decodes
// to more is cut where the claim ends, one that decodes to less keeps what it has).
std::vector<std::int16_t> DecodeOgg(const std::vector<unsigned char>& bytes, const OggHeader& header) {
    std::vector<std::int16_t> samples;
    VorbisDecoder decoder;
    std::string error;
    // Decoding starts again from the first byte with a new decoder, as the probe kept none. A
    // failure gives an empty vector, which the caller must check.
    if (!decoder.Open(bytes.data(), bytes.size(), error) || decoder.channels() != header.channels) return samples;
    const std::size_t wanted = std::size_t(header.frames) * header.channels;
    samples.reserve(wanted);
    float block[kBlockFrames * AudioClip::kMaxChannels];
    while (samples.size() < wanted) {
        const int got = decoder.Read(block, kBlockFrames);
        if (got <= 0) break;
        // Read counts frames while the vector counts single samples. For 5000 stereo frames wanted
        // is 10000: a full first block adds 8192 samples and the second is cut to 1808.
        AppendSamples(block, std::min(std::size_t(got) * header.channels, wanted - samples.size()), samples);
    }
    return samples;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        const std::vector<float>& interleaved) {
    if (sampleRate <= 0 || channels < 1 || channels > kMaxChannels) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    // The division drops an incomplete last frame: 7 values in 2 channels give 3 frames, and only
    // 6 values are stored.
    const auto frames = static_cast<std::uint32_t>(interleaved.size() / channels);
    clip->samples_.reserve(std::size_t(frames) * channels);
    AppendSamples(interleaved.data(), std::size_t(frames) * channels, clip->samples_);
    clip->frames_ = frames;
    clip->ready_ = true;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, std::vector<unsigned char> bytes,
                                                      std::string& error) {
    auto clip = FromBytesForLater(std::move(name), std::move(bytes), error);
    if (!clip) return nullptr;
    // Returns at once for a clip that is already ready, so a streamed one keeps its encoded bytes
    // here too.
    clip->Decode();
    if (clip->frames() == 0) {
        error = "its Ogg Vorbis stream decodes to nothing";
        return nullptr;
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromBytesForLater(std::string name, std::vector<unsigned char> bytes,
                                                              std::string& error) {
    if (WavReader::IsWav(bytes)) {
        WavReader::Result wav;
        if (!WavReader::Read(bytes, wav, error)) return nullptr;
        return FromSamples(std::move(name), wav.sampleRate, wav.channels, wav.samples);
    }
    if (!IsOgg(bytes)) {
        error = "neither a WAV nor an Ogg Vorbis file";
        return nullptr;
    }
    OggHeader header;
    if (!ProbeOgg(bytes, header, error)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->sampleRate_ = header.sampleRate;
    clip->channels_ = header.channels;
    // This is the header's claim; Decode replaces it with the count it really got, which can be
    // smaller.
    clip->frames_ = header.frames;
    // The cast keeps the fraction of a second, which dividing two integers would lose.
    clip->streamed_ = static_cast<double>(header.frames) / header.sampleRate > kStreamAboveSeconds;
    clip->encoded_ = std::move(bytes);
    // Read from the clip, because bytes has just been moved from.
    clip->laterBytes_ = clip->encoded_.size();
    // A streamed clip is ready as it is: the mixer decodes it while it plays.
    clip->ready_ = clip->streamed_;
    return clip;
}

void AudioClip::Decode() const {
    if (IsReady()) return;
    // Threads that arrive together wait here until the one decode is done. A failed decode also
    // counts as done: the clip becomes ready with 0 frames and is not tried again.
    std::call_once(decodeOnce_, [this] {
        const OggHeader header{channels_, sampleRate_, frames()};
        samples_ = DecodeOgg(encoded_, header);
        if (samples_.empty()) Log::Error("audio clip " + name_ + ": its Ogg Vorbis stream decodes to nothing");
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity.
        std::vector<unsigned char>().swap(encoded_);
        frames_.store(static_cast<std::uint32_t>(samples_.size() / channels_), std::memory_order_release);
        // Stored last, so that a thread which sees the flag through an acquire load also sees the
        // finished samples and frame count.
        ready_.store(true, std::memory_order_release);
    });
}

std::size_t AudioClip::HeldBytes() const {
    // Until the clip is ready another thread may be emptying encoded_ in Decode, so the size noted
    // at creation is used instead of asking the vector.
    if (!IsReady()) return laterBytes_;
    return streamed_ ? encoded_.size() : samples_.size() * sizeof(std::int16_t);
}

} // namespace engine
