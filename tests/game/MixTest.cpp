// The mix as the game ships it: the main scene's groups and the master limiter, with the shipped sounds,
// through the real mixer. The loudest stack a player can make never reaches full scale, music alone is never
// turned down, and more fires sound thicker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/SoundManager.h"
#include "audio/SoundsController.h"
#include "tests/support/MainSceneGame.h"

namespace {

class Mix : public gametest::MainSceneGame {
protected:
    engine::NullAudioDevice& Out() { return static_cast<engine::NullAudioDevice&>(audio->device()); }
    // Plays for that long from a cleared capture.
    const std::vector<float>& Capture(float seconds) {
        Out().StartCapture();
        Out().ClearCapture();
        Frame(static_cast<int>(seconds * 60 + 0.5f));
        return Out().Captured();
    }
    static float Peak(const std::vector<float>& s) {
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::fabs(x));
        return peak;
    }
    static double RmsDb(const std::vector<float>& s) {
        double sum = 0;
        for (float x : s) sum += double(x) * x;
        return 10 * std::log10(sum / std::max<std::size_t>(s.size(), 1) + 1e-20);
    }
    void Fires(int burning) {
        while (SoundsController::sInst->firesBurning < burning) SoundsController::sInst->FireBurning(true);
        while (SoundsController::sInst->firesBurning > burning) SoundsController::sInst->FireBurning(false);
    }
};

// Every track, from the title on, each fading out under the next as the game changes tracks.
TEST_F(Mix, MusicAloneMeetsNoGainReduction) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    SoundManager& sound = *SoundManager::sInst;
    ASSERT_TRUE(sound.IsMusicPlaying());
    for (const char* group : {"SFX", "Music"})
        EXPECT_LT(audio->GroupVolume(audio->Group(group)), 1.0f) << group << " leaves headroom";
    audio->mixer().TakeLeastLimiterGain();
    EXPECT_GT(Peak(Capture(26)), 0.1f) << "the title music plays, the whole loop and its turn into the start";
    EXPECT_EQ(audio->mixer().TakeLeastLimiterGain(), 1.0f) << "title";
    int tracks = 0;
    for (const auto& [name, pool] : sound.audioSet) {
        if (name.rfind("MUSIC", 0) != 0 || name == "MUSICTITLE") continue;
        ++tracks;
        sound.PlayMusic(name, 1, 0, true);
        EXPECT_GT(Peak(Capture(25)), 0.1f) << name << " plays";
        EXPECT_EQ(audio->mixer().TakeLeastLimiterGain(), 1.0f) << name;
    }
    EXPECT_EQ(tracks, 6);
}

TEST_F(Mix, TheLoudestStackNeverReachesFullScale) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    SoundManager& sound = *SoundManager::sInst;
    Fires(5);
    Frame(30);
    Out().StartCapture();
    Out().ClearCapture();
    ASSERT_TRUE(sound.PlaySound("ButtonSelect"));
    ASSERT_TRUE(sound.PlaySound("ExplosionBig"));
    Frame(9); // 150 ms
    ASSERT_TRUE(sound.PlaySound("ExplosionBig"));
    Frame(150);
    const float peak = Peak(Out().Captured());
    EXPECT_LT(peak, 1.0f);
    EXPECT_LT(audio->mixer().TakeLeastLimiterGain(), 1.0f) << "the stack is loud enough to meet the limiter";
    std::printf("loudest stack: peak %.4f (%.2f dBFS)\n", peak, 20 * std::log10(peak));
    Fires(0);
}

// Each fire layer within 8 dB of the first as it plays, and five fires at least 3 dB above one.
TEST_F(Mix, MoreFiresSoundThicker) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    SoundManager& sound = *SoundManager::sInst;
    sound.StopMusic(false);
    SoundsController& fires = *SoundsController::sInst;
    std::vector<double> layers;
    for (const SoundDef& layer : fires.fireSounds) {
        ASSERT_TRUE(sound.PlaySound(layer, nullptr));
        Frame(6);
        layers.push_back(RmsDb(Capture(4)));
        sound.StopSound(layer);
        Frame(6);
    }
    ASSERT_EQ(layers.size(), 3u);
    for (std::size_t i = 1; i < layers.size(); ++i)
        EXPECT_GE(layers[i], layers[0] - 8) << "layer " << i + 1 << " against the first";
    Fires(1);
    Frame(6);
    const double one = RmsDb(Capture(4));
    Fires(5);
    Frame(6);
    const double five = RmsDb(Capture(4));
    Fires(0);
    std::printf("fire layers %.1f %.1f %.1f dBFS; one fire %.1f, five fires %.1f dBFS\n", layers[0], layers[1],
                layers[2], one, five);
    EXPECT_GE(five - one, 3.0);
}

} // namespace
