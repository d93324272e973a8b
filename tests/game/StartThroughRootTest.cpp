// The game as the executable starts it: the root scene, whose loader brings the main scene in beside it,
// whose initialiser manager wakes the transition overlay early; then on to the title and the level list as
// ever. The main scene opened on its own chains the root scene in, and ends with the same two scenes.
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/InitialiserManager.h"
#include "engine/anim/Animator.h"
#include "tests/support/MainSceneGame.h"

namespace {

class StartThroughRoot : public gametest::MainSceneGame {
protected:
    const char* SceneName() const override { return "Root"; }
};

TEST_F(StartThroughRoot, TheRootSceneChainsTheMainSceneAndItsInitialisersRun) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(GameManager::sInst, nullptr) << "the main scene comes at the end of the first frame";
    Frame();
    EXPECT_NE(app->world().FindScene("Root"), nullptr);
    EXPECT_NE(app->world().FindScene("Main"), nullptr);
    EXPECT_TRUE(log.Contains("Loading scene: Main"));
    ASSERT_NE(InitialiserManager::sInst, nullptr);
    gm = GameManager::sInst;
    screens = ScreenManager::sInst;
    ASSERT_TRUE(gm && screens);

    // The overlay woke with the scene, so its state machine is ready, and the screen manager switched it
    // off; its initialiser finishes when the first transition shows it.
    engine::Animator* overlay = screens->transitionScreen.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_NE(overlay->Controller(), nullptr);
    EXPECT_FALSE(InitialiserManager::sInst->initialised);

    ASSERT_TRUE(ReachTitle());
    ASSERT_TRUE(Tap("Canvas/TitleScreen/PlayButton"));
    ASSERT_TRUE(RunUntil([&] { return !screens->IsTransitioning(); }, 120));
    EXPECT_TRUE(InitialiserManager::sInst->initialised);
    EXPECT_EQ(gm->state, eState::ES_LEVEL_SELECTOR);
    EXPECT_EQ(app->world().LoadedSceneCount(), 2);
    EXPECT_TRUE(log.Contains("Chain loading, already multiple scenes loaded: (2)"));
    EXPECT_FALSE(log.Contains("Chain loading scene: Root"));
    EXPECT_EQ(Errors(), "");
}

class StartInMain : public gametest::MainSceneGame {};

TEST_F(StartInMain, TheMainSceneOnItsOwnChainsTheRootSceneWhichLoadsNothingMore) {
    ASSERT_TRUE(loaded);
    Frame(2);
    EXPECT_TRUE(log.Contains("Chain loading scene: Root"));
    EXPECT_NE(app->world().FindScene("Root"), nullptr);
    EXPECT_FALSE(log.Contains("Loading scene: Main")) << "the root scene's loader finds its scene loaded";
    EXPECT_EQ(app->world().LoadedSceneCount(), 2);
    EXPECT_EQ(Errors(), "");
}

TEST_F(StartThroughRoot, TheTitleShowsInTheFrameAfterTheMainSceneArrivesWithEverySoundKnown) {
    Frame(); // the root scene's frame, at whose end the main scene loads and its sound bank is delivered
    gm = GameManager::sInst;
    ASSERT_TRUE(gm && SoundManager::sInst);
    EXPECT_TRUE(SoundManager::sInst->IsInitialised());
    EXPECT_EQ(SoundManager::sInst->audioSet.size(), 26u);
    Frame();
    EXPECT_EQ(gm->state, eState::ES_TITLE_SCREEN);
    EXPECT_TRUE(SoundManager::sInst->IsMusicPlaying()) << "the title music starts with it";
    EXPECT_EQ(Errors(), "");
}

} // namespace
