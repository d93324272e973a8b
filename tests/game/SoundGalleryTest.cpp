// The sound gallery as it ships, pressed as a finger would: the chime's SoundHelpers play each time their
// object is switched on, and the fires thicken the fire sound one layer at a time, then the big fire. With
// KINDLING_SCREENSHOT_DIR set, the lit gallery is saved there as sound_gallery.png to look at.
#include <gtest/gtest.h>

#include <string>

#include "audio/SoundManager.h"
#include "audio/SoundsController.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/PlayerScreens.h"

namespace {

class SoundGallery : public gametest::PlayerScreens {
protected:
    const char* SceneName() const override { return "SoundGallery"; }
    bool Playing(const std::string& sound) const { return SoundManager::sInst->IsSoundPlaying(sound); }
    int Layers() const {
        int n = 0;
        for (const SoundDef& layer : SoundsController::sInst->fireSounds) n += Playing(layer.sounds);
        return n;
    }
};

TEST_F(SoundGallery, TheChimePlaysOnEveryPressAndTheFiresAddLayers) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(RunUntil([] { return SoundManager::sInst && SoundManager::sInst->IsInitialised(); }, 10));
    ASSERT_TRUE(Tap("Canvas/Chime"));
    EXPECT_TRUE(Playing("LevelComplete"));
    ASSERT_TRUE(Tap("Canvas/Chime"));
    EXPECT_TRUE(Playing("GoalComplete"));

    for (int fire = 1; fire <= 5; ++fire) {
        ASSERT_TRUE(Tap("Canvas/Fire" + std::to_string(fire)));
        EXPECT_EQ(SoundsController::sInst->firesBurning, fire);
        EXPECT_EQ(Layers(), std::min(fire, 3)) << fire;
        EXPECT_EQ(Playing("FireBig"), fire > 3) << fire;
    }
    ASSERT_NO_FATAL_FAILURE(Shot("sound_gallery"));
    for (int fire = 5; fire >= 1; --fire) ASSERT_TRUE(Tap("Canvas/Fire" + std::to_string(fire)));
    EXPECT_EQ(SoundsController::sInst->firesBurning, 0);
    EXPECT_EQ(Layers(), 0);
    EXPECT_FALSE(Playing("FireBig"));

    auto* spark = Find("Canvas/Spark")->GetComponent<engine::AudioSource>();
    ASSERT_NE(spark->clip, nullptr);
    EXPECT_FALSE(spark->isPlaying());
    ASSERT_TRUE(Tap("Canvas/Spark"));
    EXPECT_TRUE(spark->isPlaying()) << "the scene's own source plays its clip";
    EXPECT_EQ(Errors(), "");
}

} // namespace
