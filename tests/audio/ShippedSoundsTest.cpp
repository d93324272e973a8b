// The shipped sounds, file by file, as tools/make-sounds.sh makes them: no DC offset, loops that run into
// their start without a click or a dip, music without holes, and loudness in proportion by kind (RMS over
// the active part of each sound, against the music). The figures are printed as a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisStream.h"
#include "tests/support/ShippedAssets.h"

namespace {

namespace fs = std::filesystem;

// The kind decides which figures are measured and which limits apply: K_MUSIC and K_LOOP get the
// loop measurements, and K_LOOP and K_OTHER have no loudness limit.
enum eKind {
    K_MUSIC,
    K_BUTTON,
    K_MOVE,
    K_EXPLOSION,
    K_GOAL,
    K_LOOP,
    K_OTHER
};

// Keyed by file name without extension. The test wants this table and the sounds folder to match
// both ways, so adding or removing a sound means changing it here too.
const std::map<std::string, eKind> kKinds = {
    {"MusicTitle", K_MUSIC},     {"MusicLevelSelect", K_MUSIC}, {"MusicLevel1", K_MUSIC},
    {"MusicLevel2", K_MUSIC},    {"MusicLevel3", K_MUSIC},      {"MusicSuccess", K_MUSIC},
    {"MusicFail", K_MUSIC},      {"ButtonSelect", K_BUTTON},    {"ButtonCancel", K_BUTTON},
    {"ButtonProceed", K_BUTTON}, {"MoveWood", K_MOVE},          {"MoveStone", K_MOVE},
    {"MoveCardboard", K_MOVE},   {"MovePaper", K_MOVE},         {"MoveCandle", K_MOVE},
    {"Explosion", K_EXPLOSION},  {"ExplosionBig", K_EXPLOSION}, {"GoalComplete", K_GOAL},
    {"LevelComplete", K_GOAL},   {"FireLayer1", K_LOOP},        {"FireLayer2", K_LOOP},
    {"FireLayer3", K_LOOP},      {"FireBig", K_LOOP},           {"RocketFlight", K_LOOP},
    {"Spark", K_OTHER},          {"RocketFuse", K_OTHER},
};

// Window lengths and the conversion to seconds use this rate: 20 ms is 960 frames, 50 ms is 2400.
constexpr int kRate = 48000;
constexpr int kLevelWindow = kRate / 50; // 20 ms
constexpr int kHoleWindow = kRate / 20;  // 50 ms

// Takes a power, not an amplitude, hence the factor 10: 0.01 gives -20 dB. The tiny addend turns
// silence into -200 dB instead of minus infinity.
double Db(double power) { return 10 * std::log10(power + 1e-20); }

// A frame is one sample for each channel, so six stereo samples make three frames.
struct Sound {
    std::string name;
    eKind kind = K_OTHER;
    int channels = 1;
    std::vector<float> samples; // interleaved
    std::size_t Frames() const { return samples.size() / channels; }
    float At(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
    // Mean power of frames [from, from + count), taken round the end for a loop.
    double Power(std::size_t from, std::size_t count) const {
        // Needs at least one frame and a count above zero. With 100 frames, from 95 and count 10
        // it reads 95 to 99 and then 0 to 4.
        double sum = 0;
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                sum += double(At((from + i) % Frames(), c)) * At((from + i) % Frames(), c);
        return sum / (double(count) * channels);
    }
};

// A file that fails to decode comes back with its name but no samples; the test checks for that
// before it uses the sound.
Sound Decode(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Sound sound;
    sound.name = file.stem().string();
    std::string error;
    auto clip = engine::AudioClip::FromBytes(sound.name, bytes, error);
    if (!clip) return sound;
    sound.channels = clip->channels();
    // A clip that is not streamed already holds its samples as 16-bit integers, which are scaled
    // to floats here; a streamed one has to be read through a stream.
    if (!clip->IsStreamed()) {
        for (std::int16_t sample : clip->Samples()) sound.samples.push_back(sample / engine::AudioClip::kSampleScale);
        return sound;
    }
    auto stream = engine::VorbisStream::Open(clip);
    std::vector<float> block(4096 * sound.channels);
    // Read counts in frames, so the count is multiplied by the channels before copying; the last
    // block is usually only partly filled.
    for (int got; stream && (got = stream->Read(block.data(), 4096)) > 0;)
        sound.samples.insert(sound.samples.end(), block.begin(), block.begin() + std::size_t(got) * sound.channels);
    return sound;
}

// The seam and hole figures stay 0 for a sound measured as not looping.
struct Figures {
    double peakDb = 0;
    double activeRmsDb = 0; // over the 20 ms windows within 30 dB of the loudest
    double dc = 0;          // the largest channel mean, in full scale
    double seamSteps = 0;   // the step across the loop point, in the loop's typical (RMS) steps
    // Noise: the last 100 ms against the first. Music: the last 300 ms against the quietest 300 ms elsewhere
    // (a bar's end is quieter than its start; the loop's end must not be quieter than any other bar's).
    double seamLevelDb = 0;
    double longestHole = 0; // seconds below -40 dBFS in a row, taken round the loop
};

Figures Measure(const Sound& s, bool loops, bool music) {
    Figures f;
    float peak = 0;
    for (float x : s.samples) peak = std::max(peak, std::fabs(x));
    // The peak is an amplitude, so the factor is 20: a peak of 0.5 is about -6 dB.
    f.peakDb = 20 * std::log10(peak + 1e-20);
    const std::size_t frames = s.Frames();
    std::vector<double> windows;
    // Only whole windows count, so a rest shorter than 20 ms at the end is left out of the
    // loudness.
    for (std::size_t at = 0; at + kLevelWindow <= frames; at += kLevelWindow)
        windows.push_back(s.Power(at, kLevelWindow));
    const double loudest = windows.empty() ? 0 : *std::max_element(windows.begin(), windows.end());
    double sum = 0;
    int active = 0;
    // Quiet lead-ins and tails would pull the average of a short effect down: if the loudest
    // window is at -10 dB, those under -40 dB are left out. Powers are averaged, not decibels:
    // 0.01 and 0.03 give 0.02, about -17 dB.
    for (double w : windows)
        if (Db(w) >= Db(loudest) - 30) {
            sum += w;
            ++active;
        }
    f.activeRmsDb = Db(active ? sum / active : 0);
    // Each channel is averaged alone, since offsets of +0.01 left and -0.01 right would cancel in
    // a common mean.
    for (int c = 0; c < s.channels; ++c) {
        double mean = 0;
        for (std::size_t i = 0; i < frames; ++i) mean += s.At(i, c);
        f.dc = std::max(f.dc, std::fabs(mean / frames));
    }
    if (!loops) return f;
    for (int c = 0; c < s.channels; ++c) {
        double steps = 0;
        for (std::size_t i = 1; i < frames; ++i) steps += std::pow(s.At(i, c) - s.At(i - 1, c), 2);
        // Dividing by the typical step makes the seam figure independent of loudness: a jump of
        // 0.03 in a sound with typical steps of 0.01 gives 3.
        const double typical = std::sqrt(steps / (frames - 1));
        f.seamSteps = std::max(f.seamSteps, std::fabs(s.At(0, c) - s.At(frames - 1, c)) / typical);
    }
    if (music) {
        constexpr std::size_t kStretch = kRate * 3 / 10;
        double quietest = 1e9;
        // The bound keeps the final 300 ms out of the search, as it is what gets compared. In 1.5
        // s of music the stretches at 0, 0.3, 0.6 and 0.9 s are searched and the one at 1.2 s is
        // held against them.
        for (std::size_t at = 0; at + 2 * kStretch <= frames; at += kStretch)
            quietest = std::min(quietest, Db(s.Power(at, kStretch)));
        f.seamLevelDb = Db(s.Power(frames - kStretch, kStretch)) - quietest;
    } else {
        f.seamLevelDb = Db(s.Power(frames - kRate / 10, kRate / 10)) - Db(s.Power(0, kRate / 10));
    }
    int run = 0, longest = 0;
    const std::size_t holeWindows = frames / kHoleWindow;
    // Twice round, so that a hole across the loop point counts whole.
    for (std::size_t w = 0; w < 2 * holeWindows; ++w) {
        // With 20 windows of which 18, 19, 0 and 1 are quiet, the first round finds runs of two,
        // and the second carries on from 19 to 0 and finds four, or 0.2 s.
        run = Db(s.Power((w % holeWindows) * kHoleWindow, kHoleWindow)) < -40 ? run + 1 : 0;
        // The cap stops a loop that is quiet throughout from counting as twice its own length.
        longest = std::max(longest, std::min<int>(run, holeWindows));
    }
    f.longestHole = longest * double(kHoleWindow) / kRate;
    return f;
}

// Works in passes, because every loudness is judged against the mean of the music, which is known
// only once all sounds are measured. The table is printed before the limits are checked, so a
// failing limit still leaves all the figures to read.
TEST(ShippedSounds, HoldTheirFiguresFileByFile) {
    std::map<std::string, Sound> sounds;
    for (const auto& entry : fs::directory_iterator(ShippedAssets() / "sounds")) {
        Sound s = Decode(entry.path());
        ASSERT_FALSE(s.samples.empty()) << s.name << " decodes";
        ASSERT_TRUE(kKinds.contains(s.name)) << s.name << " has no kind here: give it one";
        s.kind = kKinds.at(s.name);
        sounds.emplace(s.name, std::move(s));
    }
    // Each file found is in the table by now, so equal sizes mean that no listed sound is absent.
    ASSERT_EQ(sounds.size(), kKinds.size()) << "every sound listed here ships";

    std::map<std::string, Figures> figures;
    double musicSum = 0;
    int musicCount = 0;
    for (const auto& [name, s] : sounds) {
        figures[name] = Measure(s, s.kind == K_MUSIC || s.kind == K_LOOP, s.kind == K_MUSIC);
        if (s.kind == K_MUSIC) {
            musicSum += figures[name].activeRmsDb;
            ++musicCount;
        }
    }
    // The mean of the decibel figures, each piece of music weighing the same whatever its length.
    const double music = musicSum / musicCount;

    std::printf("%-16s %8s %8s %7s %6s %8s %7s %6s\n", "sound", "peak", "rms", "vs mus", "dc %", "seam", "seam dB",
                "hole");
    for (const auto& [name, s] : sounds) {
        const Figures& f = figures[name];
        const bool loops = s.kind == K_MUSIC || s.kind == K_LOOP;
        std::printf("%-16s %8.2f %8.2f %7.2f %6.3f %8.2f %7.2f %6.2f\n", name.c_str(), f.peakDb, f.activeRmsDb,
                    f.activeRmsDb - music, 100 * f.dc, loops ? f.seamSteps : 0.0, loops ? f.seamLevelDb : 0.0,
                    loops ? f.longestHole : 0.0);
    }

    for (const auto& [name, s] : sounds) {
        SCOPED_TRACE(name);
        const Figures& f = figures[name];
        const double againstMusic = f.activeRmsDb - music;
        // A share of full scale, so 0.002 appears as 0.2 in the table's percent column.
        EXPECT_LT(f.dc, 0.002) << "no DC offset";
        EXPECT_LT(f.peakDb, -0.5) << "room under full scale";
        switch (s.kind) {
        case K_MUSIC:
            // Music alone is held to an absolute level; the other kinds are relative to it, so
            // without this limit the whole set could drift together unnoticed.
            EXPECT_NEAR(f.activeRmsDb, -20, 1.5) << "music at about -20 dBFS";
            EXPECT_LE(f.longestHole, 0.3) << "no stretch below -40 dBFS longer than 0.3 s";
            break;
        case K_BUTTON: EXPECT_NEAR(againstMusic, 0, 3) << "a button within 3 dB of the music"; break;
        case K_MOVE:
            // With the music at -20 dB a move has to lie between -20 and -14 dB.
            EXPECT_GE(againstMusic, 0) << "a move 0 to +6 dB against the music";
            EXPECT_LE(againstMusic, 6) << "a move 0 to +6 dB against the music";
            break;
        case K_EXPLOSION:
            EXPECT_GE(againstMusic, 3) << "an explosion +3 to +10 dB against the music";
            EXPECT_LE(againstMusic, 10) << "an explosion +3 to +10 dB against the music";
            break;
        case K_GOAL: EXPECT_NEAR(againstMusic, 0, 3) << "a goal or level complete within 3 dB of the music"; break;
        case K_LOOP:
        case K_OTHER: break;
        }
        if (s.kind == K_MUSIC || s.kind == K_LOOP) {
            EXPECT_LT(f.seamSteps, 4) << "the loop point steps no further than the sound does anywhere";
            // One-sided for music, whose end may well be louder than its quietest stretch; noise
            // has to match in both directions.
            if (s.kind == K_MUSIC) EXPECT_GE(f.seamLevelDb, -3) << "the loop's end dips no lower than a bar's end";
            else EXPECT_NEAR(f.seamLevelDb, 0, 3) << "the loop's end runs into its start at the same level";
        }
    }
}

} // namespace
