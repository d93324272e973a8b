// Sound files as clips: WAV sample formats, what is refused, and labelled loads that skip a corrupt file.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/VorbisStream.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TempAssets.h"

using namespace engine;

namespace {

// Builds small WAV files in memory and feeds them, together with broken and shipped files, to the
// clip loader. Put16 and Put32 write little-endian numbers, Wav uses them to put a header before
// the samples, and Bytes gives the form AudioClip::FromBytes takes. The AudioClip tests call the
// decoder directly. The AudioClips tests go through Resources: Register first, then the load, then
// Pump to deliver the callbacks. They end with Reset because Resources is shared by the whole
// process.
void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A RIFF WAV file around the given sample bytes.
std::string Wav(unsigned format, unsigned channels, unsigned rate, unsigned bits, const std::string& data) {
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. The full header is 44 bytes, which the substr cuts further down
    // count on.
    Put32(s, static_cast<std::uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, format);
    Put16(s, channels);
    Put32(s, rate);
    Put32(s, rate * channels * bits / 8);
    Put16(s, channels * bits / 8);
    Put16(s, bits);
    s += "data";
    Put32(s, static_cast<std::uint32_t>(data.size()));
    // RIFF pads odd chunks to an even length. No padding is written here, so the sample bytes must
    // be even in number, as they are in these tests.
    return s + data;
}

// Where char is signed, the conversion wraps modulo 256, so 0xC0 still arrives as 192.
std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(AudioClip, ReadsWavSampleFormats) {
    std::string pcm16;
    Put16(pcm16, 0x4000); // 0.5 left
    Put16(pcm16, 0xC000); // -0.5 right
    // 8-bit WAV samples are unsigned around 128: (192 - 128) / 128 = 0.5, and 0x40 gives -0.5.
    std::string pcm8 = "\xC0\x40";
    // The explicit length keeps the zero bytes, which would end a plain C string. Little-endian
    // 0x400000 over 0x800000 is 0.5.
    std::string pcm24 = std::string("\x00\x00\x40", 3) + std::string("\x00\x00\xC0", 3);
    std::string f32;
    Put32(f32, 0x3F000000); // 0.5
    Put32(f32, 0xBF000000);
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"pcm16", Wav(1, 2, 44100, 16, pcm16)},
        {"pcm8", Wav(1, 2, 44100, 8, pcm8)},
        {"pcm24", Wav(1, 2, 44100, 24, pcm24)},
        {"float", Wav(3, 2, 44100, 32, f32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = AudioClip::FromBytes("Click", Bytes(c.file), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->sampleRate(), 44100);
        ASSERT_EQ(clip->frames(), 1u);
        // Samples are interleaved and in 16-bit steps whatever the file held, so the same two
        // checks fit all four formats.
        EXPECT_NEAR(clip->Samples()[0] / AudioClip::kSampleScale, 0.5f, 0.01f);
        EXPECT_NEAR(clip->Samples()[1] / AudioClip::kSampleScale, -0.5f, 0.01f);
        EXPECT_FALSE(clip->IsStreamed());
    }
}

// The cuts go by offset: 36 bytes end right after the fmt chunk, 40 end before the data size so
// that 0xFFFFFFFF can take its place, and 46 leave 2 of the 8 sample bytes the header claims.
TEST(AudioClip, RefusesWhatItCannotPlay) {
    std::string two;
    Put16(two, 0);
    Put16(two, 0);
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"text", "hello, this is no sound"},
        {"adpcm", Wav(2, 1, 44100, 4, two)},
        {"six channels", Wav(1, 6, 44100, 16, two)},
        {"no data chunk", Wav(1, 1, 44100, 16, two).substr(0, 36)},
        {"ogg header only", "OggS\0\x02\0\0\0\0\0\0\0\0garbage"},
        {"wav header cut", "RIFF\x10\0\0\0WAVEfmt "},
        {"wav data claims 4 GB", Wav(1, 1, 44100, 16, two).substr(0, 40) + std::string("\xFF\xFF\xFF\xFF", 4) + two},
        {"wav data empty", Wav(1, 1, 44100, 16, "")},
        {"wav data cut short", Wav(1, 1, 44100, 16, two + two).substr(0, 46)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a message from an earlier refusal can't satisfy the check.
        std::string error;
        EXPECT_FALSE(AudioClip::FromBytes("Bad", Bytes(c.file), error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioClips, ALabelledLoadSkipsACorruptFileAndNamesIt) {
    TempAssets assets;
    std::string pcm;
    for (int i = 0; i < 100; ++i) Put16(pcm, 0x1000);
    assets.Write("sounds/Step_01.wav", Wav(1, 1, 48000, 16, pcm));
    assets.Write("sounds/Broken.ogg", "OggS but nothing after it");
    assets.Write("sounds/Step_02.wav", Wav(1, 1, 48000, 16, pcm));
    // The corrupt file stands between two good ones, so Step_02 arriving shows that the load went
    // on past the failure.
    assets.Write("labels.json", R"({"sounds": ["sounds/Step_01.wav", "sounds/Broken.ogg", "sounds/Step_02.wav"]})");
    AudioClips::Register();
    LogCapture log;
    std::vector<std::string> names;
    // Both start as the opposite of what is expected, so a completion callback that didn't run
    // fails the test.
    bool completed = false, succeeded = true;
    Resources::LoadLabelAsync(
        "sounds",
        [&](const std::string&, const std::any& asset) {
            // any_cast needs this exact type, const included; with another one it throws
            // std::bad_any_cast.
            names.push_back(std::any_cast<std::shared_ptr<const AudioClip>>(asset)->name());
        },
        [&](bool ok) {
            completed = true;
            succeeded = ok;
        });
    Resources::Pump();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(names, (std::vector<std::string>{"Step_01", "Step_02"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sounds/Broken.ogg")) << "the corrupt file is named";
    Resources::Reset();
}

// The shipped sounds through both Ogg Vorbis paths: a short clip decodes at load to the frames its stream
// claims; a long one streams, reads to the same length, and reads the same frames again after a rewind (a
// looping track comes round to the start it began with).
TEST(AudioClip, ShippedOggSoundsDecodeAtLoadOrStreamWholeAndRewindExactly) {
    int decoded = 0, streamed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedAssets() / "sounds")) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto clip = AudioClip::FromBytes(entry.path().stem().string(), bytes, error);
        ASSERT_TRUE(clip) << error;
        if (!clip->IsStreamed()) {
            ++decoded;
            EXPECT_EQ(clip->Samples().size(), std::size_t(clip->frames()) * clip->channels());
            continue;
        }
        ++streamed;
        auto stream = VorbisStream::Open(clip);
        ASSERT_TRUE(stream);
        // Read counts frames, not floats: 4096 stereo frames need 8192 floats.
        std::vector<float> first(4096 * clip->channels()), block(first.size());
        ASSERT_EQ(stream->Read(first.data(), 4096), 4096);
        std::uint64_t total = 4096;
        // The last block may be short, so the count adds what Read returned, not the size asked
        // for.
        for (int got; (got = stream->Read(block.data(), 4096)) > 0;) total += got;
        EXPECT_EQ(total, clip->frames()) << "the stream holds the frames its clip claims";
        stream->Rewind();
        ASSERT_EQ(stream->Read(block.data(), 4096), 4096);
        // The comparison is exact: a rewind that landed even one frame off would shift the
        // samples.
        EXPECT_EQ(block, first);
    }
    // Without these two, a folder lacking one kind of clip would pass with that path untested.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(streamed, 0);
}

// A file found by fuzzing that once corrupted the heap at start, in place of a shipped sound: refused with its
// name, and the bank's other sounds load beside it.
TEST(AudioClips, AHostileOggInPlaceOfAShippedSoundIsRefusedByNameAndTheRestLoads) {
    std::ifstream in(ShippedAssets().parent_path() / "tests/fuzz/corpus/sound/ogg-heap-corruption.ogg",
                     std::ios::binary);
    const std::string hostile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that failed to open also reads as empty, and empty input is refused too, so the test
    // would pass its name check without the file it is about.
    ASSERT_FALSE(hostile.empty());
    TempAssets assets;
    std::string pcm;
    for (int i = 0; i < 100; ++i) Put16(pcm, 0x1000);
    assets.Write("sounds/ButtonSelect.ogg", hostile);
    assets.Write("sounds/Step.wav", Wav(1, 1, 48000, 16, pcm));
    assets.Write("labels.json", R"({"sounds": ["sounds/ButtonSelect.ogg", "sounds/Step.wav"]})");
    AudioClips::Register();
    LogCapture log;
    std::vector<std::string> names;
    Resources::LoadLabelAsync(
        "sounds",
        [&](const std::string&, const std::any& asset) {
            names.push_back(std::any_cast<std::shared_ptr<const AudioClip>>(asset)->name());
        },
        [](bool) {});
    Resources::Pump();
    EXPECT_EQ(names, (std::vector<std::string>{"Step"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sounds/ButtonSelect.ogg: not a playable sound"));
    Resources::Reset();
}

} // namespace
