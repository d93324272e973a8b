// The screen manager over the game's own screen and overlay state machines: the transition's states, the
// covered step's order, hiding screens that cannot animate, and the faults it must survive.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "ui/ImageLoaderManager.h"

using uitest::ScreenWorld;

namespace {

// One row of the transition table. The suite's name generator uses name as the test's suffix, so
// each row needs its own, made only of letters, digits and underscores as googletest demands.
struct TransitionCase {
    const char* name;
    float delay;         // seconds before the overlay starts
    bool autoTransition; // uncover at once, or wait for TransitionOut
};

// Joins the shared world to googletest's parameter interface, so one body runs once per row on a
// freshly built fixture and reads its row through GetParam.
class ScreenTransition : public ScreenWorld, public ::testing::WithParamInterface<TransitionCase> {};

// Walks one request through its stages in order: asked for, waiting out the delay, covering,
// covered (where the callback runs), uncovering, idle. A second request is made while the overlay
// is covering, so the final checks also prove that it left nothing behind.
TEST_P(ScreenTransition, RunsFromRequestToUncoveredOnceEvenWhenAskedTwice) {
    const TransitionCase& c = GetParam();
    engine::GameObject* title = AddScreen("TitleScreen", false);
    engine::GameObject* list = AddScreen("LevelSelector", false);
    engine::GameObject* success = AddScreen("GameSuccess", false);
    manager->useAutoTransition = c.autoTransition;
    Wake();
    manager->ShowScreen("TitleScreen");
    // Lets the title's show clip finish first, so the transition starts from a settled current
    // screen and not from one that is still animating.
    ASSERT_TRUE(RunUntil([&] { return !ScreenManager::IsCurrentScreenAnimating(); }));

    // What the covered step had done by the time the callback ran.
    struct Seen {
        // A snapshot taken inside the callback. Checking these values after the wait would be too
        // late, since further frames can move the screens and the overlay on.
        bool listShown, listCurrent, uncoverSent, titleSentOff;
    };
    // A list instead of a single value, so that its final size of 1 shows the callback ran exactly
    // once.
    std::vector<Seen> seen;
    manager->SetTransitionOnCallback([&] {
        seen.push_back({list->activeSelf(), manager->currentScreen == list,
                        AnimatorOf(OverlayObject())->GetBool("TransitionOut"), AnimatorOf(title)->GetBool("Off")});
    });

    manager->ShowScreen("LevelSelector", true, c.delay);
    EXPECT_TRUE(manager->IsTransitioning()) << "at once, before any frame";
    if (c.delay > 0) {
        EXPECT_FALSE(OverlayObject()->activeSelf()) << "the overlay waits for the delay";
        // At 60 frames a second, 100 frames are 1.67 s, which falls short of the row's 2 s delay:
        // the overlay must still be off while the request counts as under way.
        for (int i = 0; i < 100; ++i) Frame(); // 1.67 s
        EXPECT_FALSE(OverlayObject()->activeSelf());
        EXPECT_TRUE(manager->IsTransitioning());
    }
    // IsTransitioning is already true during the delay, so it can't tell when the overlay starts.
    // The transitioning member is waited on instead, and the overlay is expected to be on from
    // then.
    ASSERT_TRUE(RunUntil([&] { return manager->transitioning; }));
    EXPECT_TRUE(OverlayObject()->activeSelf());

    // Asked while the first request's callback is still pending. The manager must log the error
    // and drop this request; otherwise GameSuccess would be on at the end or the callback would
    // run a second time.
    manager->ShowScreen("GameSuccess", true, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Interrupting a transition with a callback"));

    ASSERT_TRUE(RunUntil([&] { return !seen.empty(); }));
    EXPECT_TRUE(seen[0].listShown);
    EXPECT_TRUE(seen[0].listCurrent);
    // In the held row this expects false: the screens are already swapped, but nothing tells the
    // overlay to uncover until TransitionOut is called below.
    EXPECT_EQ(seen[0].uncoverSent, c.autoTransition) << "\"TransitionOut\" is sent before the callback runs";
    EXPECT_TRUE(seen[0].titleSentOff);
    EXPECT_FALSE(manager->callbackOnTransitionOn) << "one-shot";

    // Only the held row comes here. One second of frames shows that the cover doesn't lift by
    // itself, and without the TransitionOut call the wait for idle below could not succeed.
    if (!c.autoTransition) {
        for (int i = 0; i < 60; ++i) Frame();
        EXPECT_TRUE(manager->IsTransitioning()) << "held covered";
        EXPECT_TRUE(OverlayObject()->activeSelf());
        manager->TransitionOut();
    }
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(OverlayObject()->activeSelf());
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(success->activeSelf()) << "the second request was dropped";
    EXPECT_FALSE(title->activeSelf()) << "its \"Off\" clip switched it off";
    EXPECT_EQ(manager->currentScreen, list);
}

// The rows vary one thing at a time from the plain case: first the delay, then who starts the
// uncovering.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenTransition,
                         ::testing::Values(TransitionCase{"AtOnce", 0, true},
                                           TransitionCase{"AfterTwoSeconds", 2, true},
                                           TransitionCase{"HeldUntilTransitionOut", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using ScreenManagerTest = ScreenWorld;

// The start-up screen has to be set before Wake, which reads it. Being on at the start doesn't
// make it the current screen: that stays null until something is shown.
TEST_F(ScreenManagerTest, WakeSwitchesEveryScreenOffButTheStartUpOne) {
    engine::GameObject* title = AddScreen("TitleScreen", false);
    engine::GameObject* list = AddScreen("LevelSelector", false);
    engine::GameObject* pause = AddScreen("PauseMenu", true);
    manager->forceOnAtStart = title;
    Wake();
    EXPECT_TRUE(title->activeSelf());
    EXPECT_FALSE(list->activeSelf());
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(OverlayObject()->activeSelf());
    EXPECT_FALSE(manager->currentScreen);
    EXPECT_FALSE(manager->IsTransitioning());
    EXPECT_EQ(ScreenManager::sInst, manager);
    EXPECT_EQ(manager->GetScreen("PauseMenu"), pause);
}

TEST_F(ScreenManagerTest, ShowingAMainScreenSendsTheOthersOff) {
    engine::GameObject* inGame = AddScreen("InGameUIMain", false);
    engine::GameObject* success = AddScreen("GameSuccess", false);
    engine::GameObject* plain = AddScreen("GameSkipped", false, false);
    Wake();
    manager->ShowScreen("InGameUIMain");
    // Switched on behind the manager's back, so it is on without being current. Showing
    // GameSuccess must therefore send off every other main screen, not just the one it replaces.
    plain->SetActive(true);
    RunUntil([&] { return !ScreenManager::IsCurrentScreenAnimating(); });

    manager->ShowScreen("GameSuccess");
    EXPECT_TRUE(AnimatorOf(inGame)->GetBool("Off"));
    EXPECT_TRUE(AnimatorOf(success)->GetBool("Show"));
    EXPECT_FALSE(plain->activeSelf()) << "without a state machine it is switched off directly";
    EXPECT_EQ(manager->currentScreen, success);
    // The "Off" flag only starts a clip, and the clip switches the screen off some frames later,
    // hence the wait here where the plain screen was checked at once.
    ASSERT_TRUE(RunUntil([&] { return !inGame->activeSelf(); }));

    // An empty name shows nothing but still sends the main screens off, leaving no current screen.
    manager->ShowScreen("");
    EXPECT_FALSE(manager->currentScreen);
    ASSERT_TRUE(RunUntil([&] { return !success->activeSelf(); }));
}

// One way of hiding a screen: the state it is in, how it is asked to go, and the clip expected to
// play.
struct HideCase {
    const char* name;
    bool parentOn;
    bool screenOn;
    bool transitioned;
    bool instant;
    bool viaShowSingle;    // the five-argument ShowScreenSingle with show false
    const char* animation; // the clip it plays before switching itself off; null when switched off at once
};

class HideScreenSingle : public ScreenWorld, public ::testing::WithParamInterface<HideCase> {};

// A trigger sent to a machine that isn't live would play nothing and leave the screen on. In the
// ParentOff row the screen itself is on but its group is off, so it must be switched off directly,
// with no clip.
TEST_P(HideScreenSingle, TriggersOnlyALiveStateMachine) {
    const HideCase& c = GetParam();
    // The screen gets a group of its own, so its parent can be switched off without touching the
    // canvas or the screen's own switch.
    engine::GameObject* group = engine::GameObject::Create("HUD", canvas->transform());
    engine::GameObject* pause = AddScreen("PauseMenu", true);
    pause->transform()->SetParent(group->transform(), false);
    Wake();
    // Wake has switched the screen off, so rows that want it on must show it. The 30 frames that
    // follow give its show clip time to play before the hide is asked for.
    if (c.screenOn) manager->ShowScreenSingle("PauseMenu", false, false);
    for (int i = 0; i < 30; ++i) Frame();
    group->SetActive(c.parentOn);

    // Both entry points must behave alike, though this overload takes the show flag before the
    // name.
    if (c.viaShowSingle) manager->ShowScreenSingle(false, "PauseMenu", c.transitioned, c.instant, 0);
    else manager->HideScreenSingle("PauseMenu", c.transitioned, c.instant);

    if (!c.animation) {
        EXPECT_FALSE(pause->activeSelf());
        group->SetActive(true);
        EXPECT_FALSE(pause->activeSelf()) << "it was switched off itself, not only hidden by its parent";
        return;
    }
    EXPECT_TRUE(pause->activeSelf()) << "its clip switches it off";
    // The machine needs a frame to act on the trigger before its current state can be read.
    Frame();
    EXPECT_EQ(AnimatorOf(pause)->CurrentStateName(), c.animation);
    EXPECT_TRUE(RunUntil([&] { return !pause->activeSelf(); }));
}

// The transitioned flag picks the clip: false plays "Hide", true plays "Off". Instant, a parent
// that is off or a screen already off skips the clip whichever flag is given.
INSTANTIATE_TEST_SUITE_P(Cases, HideScreenSingle,
                         ::testing::Values(HideCase{"Hide", true, true, false, false, false, "Hide"},
                                           HideCase{"Off", true, true, true, false, false, "Off"},
                                           HideCase{"OffThroughShowSingle", true, true, true, false, true, "Off"},
                                           HideCase{"Instant", true, true, false, true, false, nullptr},
                                           HideCase{"InstantThroughShowSingle", true, true, false, true, true, nullptr},
                                           HideCase{"ParentOff", false, true, false, false, false, nullptr},
                                           HideCase{"ParentOffTransitioned", false, true, true, false, false, nullptr},
                                           HideCase{"AlreadyOff", true, false, false, false, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mistyped screen name must cost no more than a logged error: the callback still runs once, the
// overlay still uncovers, and the old screen still leaves.
TEST_F(ScreenManagerTest, AnUnknownTargetStillEndsTheTransition) {
    engine::GameObject* title = AddScreen("TitleScreen", false);
    Wake();
    manager->ShowScreen("TitleScreen");
    int calls = 0;
    manager->SetTransitionOnCallback([&] { ++calls; });
    manager->ShowScreen("Nowhere", true, 0);
    ASSERT_TRUE(RunUntilIdle()) << "the overlay must not stay covering";
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(OverlayObject()->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to find screen: Nowhere"));
    EXPECT_TRUE(RunUntil([&] { return !title->activeSelf(); })) << "the main screens were still replaced";
}

TEST_F(ScreenManagerTest, TheImageLoadersAreRefreshedAtACoveredStepOnlyWhenACallbackIsSet) {
    AddScreen("TitleScreen", false);
    AddScreen("LevelSelector", false);
    managerObject->AddComponent<ImageLoaderManager>();
    Wake();
    // Counts refreshes by their log line; each comparison adds 0 or 1 to the total.
    auto refreshes = [&] {
        int n = 0;
        for (const auto& entry : log.entries) n += entry.text.find("ImageLoaderManager: Loaded =") != std::string::npos;
        return n;
    };
    manager->ShowScreen("TitleScreen", true, 0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(refreshes(), 0) << "no callback, no refresh";
    bool refreshedFirst = false;
    // Reads the count while the callback runs. The first transition left it at 0, so a 1 here can
    // only come from a refresh made earlier in this same covered step.
    manager->SetTransitionOnCallback([&] { refreshedFirst = refreshes() == 1; });
    manager->ShowScreen("LevelSelector", true, 0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(refreshedFirst) << "the loaders are refreshed before the callback runs";
    EXPECT_EQ(refreshes(), 1);
}

TEST_F(ScreenManagerTest, TheFinishedStepStopsTheOverlaysMachineBeforeSwitchingItOff) {
    AddScreen("TitleScreen", false);
    Wake();
    overlay->keepStateOnDisable = true; // switching it off alone would leave it where the uncovering ended
    manager->ShowScreen("TitleScreen", true, 0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(OverlayObject()->activeSelf());
    EXPECT_EQ(overlay->CurrentStateName(), "Idle") << "ready to cover again from the start";
}

TEST_F(ScreenManagerTest, ACallbackSetWhileTheCallbackRunsIsClearedWithIt) {
    AddScreen("LevelSelector", false);
    AddScreen("InGameUIMain", false);
    Wake();
    std::vector<std::string> ran;
    const std::string first(64, 'a'); // on the heap: a callback freed under itself would read freed memory
    manager->SetTransitionOnCallback([&ran, first, this] {
        // Replaces the stored callback while it is still running, and only then reads its captured
        // string, so the manager must keep the running one alive until it returns.
        manager->SetTransitionOnCallback([&ran] { ran.push_back("second"); });
        ran.push_back(first);
    });
    manager->ShowScreen("LevelSelector", true, 0);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], first);
    EXPECT_FALSE(manager->callbackOnTransitionOn);

    // A second transition shows that the replacement was really discarded and not kept for the
    // next covered step.
    manager->ShowScreen("InGameUIMain", true, 0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(ran.size(), 1u);
}

// No frame runs between the request and the checks, so the swap and the callback must both happen
// inside the ShowScreen call.
TEST_F(ScreenManagerTest, WithoutAnOverlayATransitionSwapsAtOnce) {
    engine::GameObject* list = AddScreen("LevelSelector", false);
    Wake(false);
    int calls = 0;
    manager->SetTransitionOnCallback([&] { ++calls; });
    manager->ShowScreen("LevelSelector", true, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list->activeSelf());
    EXPECT_FALSE(manager->IsTransitioning());
}

TEST_F(ScreenManagerTest, ADelayedRequestWithoutTransitionClearsTheWaitingFlag) {
    AddScreen("TitleScreen", false);
    AddScreen("LevelSelector", false);
    Wake();
    manager->ShowScreen("LevelSelector", true, 1.0f);
    manager->ShowScreen("TitleScreen", false, 0.5f);
    EXPECT_FALSE(manager->IsTransitioning());
    // The second request clears the flag but doesn't cancel the first one's 1 s wait. That wait
    // takes about 60 frames, so the limit of 90 leaves some to spare.
    EXPECT_TRUE(RunUntil([&] { return manager->IsTransitioning(); }, 90)) << "the first request's wait ends";
    EXPECT_TRUE(RunUntilIdle());
}

TEST_F(ScreenManagerTest, CurrentScreenAnimatesUntilItsClipEndsAndNotUnderAParentThatIsOff) {
    AddScreen("TitleScreen", false);
    engine::GameObject* list = AddScreen("LevelSelector", false);
    Wake();
    manager->ShowScreen("TitleScreen", true, 0);
    // No screen clip is consulted here: while the overlay is at work the answer must be true on
    // each of these frames.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ScreenManager::IsCurrentScreenAnimating()) << "the whole transition, whatever the screens do";
        Frame();
    }
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(ScreenManager::IsCurrentScreenAnimating()) << "its \"Show\" clip is shorter than the uncovering";

    manager->ShowScreen("LevelSelector");
    Frame();
    EXPECT_TRUE(ScreenManager::IsCurrentScreenAnimating()) << "\"Show\" is playing";
    // A clip under a parent that is off can't advance, so counting it as animating could leave
    // callers waiting for good.
    list->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_FALSE(ScreenManager::IsCurrentScreenAnimating());
    list->transform()->parent()->gameObject()->SetActive(true);
    manager->ShowScreen("LevelSelector");
    EXPECT_TRUE(RunUntil([] { return !ScreenManager::IsCurrentScreenAnimating(); }, 30));
}

TEST_F(ScreenManagerTest, SingleScreensComeAndGoWithoutHidingOthers) {
    engine::GameObject* inGame = AddScreen("InGameUIMain", false);
    engine::GameObject* pause = AddScreen("PauseMenu", true);
    engine::GameObject* hurt = AddScreen("HurtFX", true);
    Wake();
    manager->ShowScreen("InGameUIMain");
    // The flags choose the trigger: both false sets "Show", both true sets "On". Each call also
    // makes its screen the current one, so HurtFX, shown last, ends up current while the others
    // stay on.
    manager->ShowScreenSingle("PauseMenu", false, false);
    manager->ShowScreenSingle("HurtFX", true, true);
    EXPECT_TRUE(AnimatorOf(pause)->GetBool("Show"));
    EXPECT_TRUE(AnimatorOf(hurt)->GetBool("On"));
    EXPECT_EQ(manager->currentScreen, hurt);
    EXPECT_TRUE(inGame->activeSelf());
    EXPECT_TRUE(manager->IsScreenActive("PauseMenu"));

    manager->ShowScreenSingle("", false, false);
    EXPECT_FALSE(manager->currentScreen);
    // No frame runs before the checks, so the single screens must go at once, without their clips,
    // while the main screen stays on.
    manager->HideAllSingleScreens();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(hurt->activeSelf());
    EXPECT_TRUE(inGame->activeSelf());
}

} // namespace
