// Sound file bytes (WAV, Ogg Vorbis decoded at load, Ogg Vorbis streamed): refused with a reason, or a clip
// whose frames are what it says (the same when it is decoded later), a stream within -1..1 that reads the same
// frames again after a rewind.
#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisStream.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool Playable(const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!(samples[i] >= -1.0f && samples[i] <= 1.0f)) return false;
    return true;
}

// A streamed clip read to its end (or to a cap: a hostile stream may decode far beyond its few bytes), then
// its first block again after a rewind.
void CheckStream(std::shared_ptr<const engine::AudioClip> clip) {
    auto stream = engine::VorbisStream::Open(clip);
    fuzz::Require(stream != nullptr, "a clip kept to stream opens again");
    constexpr int kBlock = 2048;
    constexpr long kMaxFrames = 1L << 21;
    const int channels = clip->channels();
    std::vector<float> first(kBlock * channels), block(kBlock * channels);
    const int firstGot = stream->Read(first.data(), kBlock);
    fuzz::Require(firstGot >= 0 && firstGot <= kBlock, "a stream reads at most the frames asked for");
    fuzz::Require(Playable(first.data(), std::size_t(firstGot) * channels), "streamed samples lie within -1..1");
    long total = firstGot;
    for (int got = firstGot; got > 0 && total < kMaxFrames; total += got) {
        got = stream->Read(block.data(), kBlock);
        fuzz::Require(got >= 0 && got <= kBlock, "a stream reads at most the frames asked for");
        fuzz::Require(Playable(block.data(), std::size_t(got) * channels), "streamed samples lie within -1..1");
    }
    stream->Rewind();
    const int again = stream->Read(block.data(), kBlock);
    fuzz::Require(again == firstGot &&
                      std::equal(first.begin(), first.begin() + std::size_t(again) * channels, block.begin()),
                  "a rewound stream starts with the same frames");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    std::string error;
    const std::vector<unsigned char> bytes(data, data + size);
    auto clip = engine::AudioClip::FromBytes("Fuzz", bytes, error);
    if (!clip) {
        fuzz::Require(!error.empty(), "a refused sound says why");
        return 0;
    }
    fuzz::Require(clip->channels() >= 1 && clip->channels() <= engine::AudioClip::kMaxChannels,
                  "a clip has one or two channels");
    fuzz::Require(clip->sampleRate() >= 1000 && clip->frames() > 0, "a clip has a rate and frames");
    if (clip->IsStreamed()) {
        fuzz::Require(clip->Samples().empty(), "a streamed clip holds no decoded frames");
        CheckStream(clip);
        return 0;
    }
    fuzz::Require(clip->Samples().size() == std::size_t(clip->frames()) * clip->channels(),
                  "a decoded clip holds as many samples as its frames say");
    // Loaded for later, as the sound bank loads, the same bytes give the same frames once decoded.
    auto later = engine::AudioClip::FromBytesForLater("Fuzz", bytes, error);
    fuzz::Require(later != nullptr, "what loads at once also loads for later");
    later->Decode();
    fuzz::Require(later->IsReady() && later->Samples() == clip->Samples(),
                  "a clip decoded later holds the same frames");
    return 0;
}
