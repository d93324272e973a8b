// The mix as the game ships it: the main scene's groups and the master limiter, with the shipped sounds,
// through the real mixer. The loudest stack a player can make never reaches full scale, music alone is never
// turned down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/SoundManager.h"
#include "audio/SoundsController.h"
#include "tests/game/MainSceneGame.h"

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
    void Fires(int burning) {
        while (SoundsController::sInst->firesBurning < burning) SoundsController::sInst->FireBurning(true);
        while (SoundsController::sInst->firesBurning > burning) SoundsController::sInst->FireBurning(false);
    }
};

TEST_F(Mix, TheTitleMusicAloneMeetsNoGainReduction) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    ASSERT_TRUE(SoundManager::sInst->IsMusicPlaying());
    for (const char* group : {"SFX", "Music"})
        EXPECT_LT(audio->GroupVolume(audio->Group(group)), 1.0f) << group << " leaves headroom";
    audio->mixer().TakeLeastLimiterGain();
    const std::vector<float>& music = Capture(26); // the whole loop and its turn into the start
    EXPECT_GT(Peak(music), 0.1f) << "the title music plays";
    EXPECT_EQ(audio->mixer().TakeLeastLimiterGain(), 1.0f);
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

} // namespace
