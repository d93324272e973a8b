// The main loop's frame: every step in its pinned order, fixed steps by the scaled clock, and Run's ending.
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// The shared trace. Components, routines, phase hooks and the scene builder all append to it, so
// one comparison shows how their work is interleaved. Being global it outlives each test, and
// FrameTest clears it on construction.
std::vector<std::string> gSteps;
// The delta time seen inside each fixed step, kept apart from the trace because FixedSteps checks
// the values and not the order.
std::vector<float> gFixedDeltas;

// Logs its own callbacks and, in each Update, starts three pieces of deferred work whose log
// entries must turn up only after DebugOverlay.
class Recorder : public Component {
protected:
    void FixedUpdate() override {
        gSteps.push_back("FixedUpdate");
        gFixedDeltas.push_back(Time::DeltaTime());
    }
    void Update() override {
        gSteps.push_back("Update");
        // Work that must wait for the end of the frame, or for the time between frames.
        GameObject* doomed = GameObject::Create("Doomed");
        // Gives the object an OnDestroy that logs, which makes the moment of the real destruction
        // visible.
        doomed->AddComponent<Doomed>();
        // Only marks the object: its entry is expected at the end of the frame, ahead of the scene
        // load.
        Destroy(doomed);
        World::Current()->LoadScene("Extra", LoadSceneMode::Additive);
        // The completion callback ignores its result, so "Pump" is logged whether or not the file
        // could be loaded. Only the moment of the call matters here.
        Resources::LoadAsync(
            "labels.json", "json", [](const std::string&, const std::any&) {}, [](bool) { gSteps.push_back("Pump"); });
    }
    void LateUpdate() override { gSteps.push_back("LateUpdate"); }

    class Doomed : public Component {
    protected:
        void OnDestroy() override { gSteps.push_back("EndOfFrame.destroy"); }
    };
};

Routine EveryFixedStep() {
    for (;;) {
        // Waiting comes before logging, so starting the routine adds nothing to the trace by
        // itself.
        co_await WaitForFixedStep();
        gSteps.push_back("routine.fixed");
    }
}

Routine EveryFrame() {
    for (;;) {
        co_await WaitFrames(1);
        gSteps.push_back("routine.frame");
    }
}

// Owns an App with one scene and one Recorder. The base class resets the clock and sets the data
// folder before app is constructed, and app is destroyed before the base removes that folder.
class FrameTest : public apptest::AppFixture {
protected:
    FrameTest() {
        gSteps.clear();
        gFixedDeltas.clear();
        app.world().CreateScene("Test");
        // Stands in for real scene contents: it logs the name and reports success without adding
        // any objects, so additive loads do not bring in further recorders.
        app.world().SetSceneBuilder([](World&, const std::string& name, Scene&) {
            gSteps.push_back("EndOfFrame.load " + name);
            return true;
        });
        recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
    }

    int Count(const std::string& step) const {
        return static_cast<int>(std::count(gSteps.begin(), gSteps.end(), step));
    }

    App app{App::Settings{}};
    Recorder* recorder = nullptr;
};

TEST_F(FrameTest, StepsComeInTheirPinnedOrder) {
    const std::pair<FramePhase, const char*> hooks[] = {
        {FramePhase::PlatformEvents, "PlatformEvents"},
        {FramePhase::Physics, "Physics"},
        {FramePhase::UiEvents, "UiEvents"},
        {FramePhase::Tweens, "Tweens"},
        {FramePhase::Animation, "Animation"},
        {FramePhase::Particles, "Particles"},
        {FramePhase::UiLayout, "UiLayout"},
        {FramePhase::Audio, "Audio"},
        {FramePhase::Render, "Render"},
        {FramePhase::DebugOverlay, "DebugOverlay"},
    };
    // The lambda copies the pointer, not the loop variable, and the names are string literals, so
    // the hooks stay valid after this loop.
    for (const auto& [phase, name] : hooks) app.SetPhase(phase, [name] { gSteps.push_back(name); });
    StartRoutine(recorder, EveryFixedStep());
    StartRoutine(recorder, EveryFrame());
    Invoke(
        recorder, [] { gSteps.push_back("delayed call"); }, 0.0f);
    // With frames of 0.02 s the clock reads 0.02 after the first and 0.04 after the second. The
    // call with no delay therefore falls in frame 1 and this one in frame 2, so one expected list
    // serves both frames.
    Invoke(
        recorder, [] { gSteps.push_back("delayed call"); }, 0.03f);

    const std::vector<std::string> frame = {
        "PlatformEvents", "FixedUpdate",  "Physics", "routine.fixed", "UiEvents",           "Update",
        "routine.frame",  "delayed call", "Tweens",  "Animation",     "Particles",          "LateUpdate",
        "UiLayout",       "Audio",        "Render",  "DebugOverlay",  "EndOfFrame.destroy", "EndOfFrame.load Extra",
        "Pump",
    };
    // The second round shows that the order holds once routines are under way and an earlier
    // frame's deferred work has been finished.
    for (int i = 1; i <= 2; ++i) {
        gSteps.clear();
        app.RunFrame(0.02f); // exactly one fixed step
        EXPECT_EQ(gSteps, frame) << "frame " << i;
    }
}

TEST_F(FrameTest, AClearedPhaseRunsNothing) {
    int calls = 0;
    app.SetPhase(FramePhase::Tweens, [&calls] { ++calls; });
    app.RunFrame(0.02f);
    // Passing nullptr removes the hook; the next frame must run without calling it, so the count
    // stays at 1.
    app.SetPhase(FramePhase::Tweens, nullptr);
    app.RunFrame(0.02f);
    EXPECT_EQ(calls, 1);
}

struct StepCase {
    const char* name;
    float frameSeconds;
    float timeScale;
    // One entry per frame to run, so its length also sets the number of frames.
    std::vector<int> stepsPerFrame;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class FixedSteps : public FrameTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedSteps, FollowTheScaledClock) {
    const StepCase& c = GetParam();
    // Set after the fixture has reset the clock; the fixture resets it again afterwards, so the
    // scale does not leak into other tests.
    Time::SetTimeScale(c.timeScale);
    StartRoutine(recorder, EveryFixedStep());
    for (int expected : c.stepsPerFrame) {
        gSteps.clear();
        app.RunFrame(c.frameSeconds);
        EXPECT_EQ(Count("FixedUpdate"), expected);
        EXPECT_EQ(Count("routine.fixed"), expected);
        EXPECT_EQ(Count("Update"), 1) << "Update runs once a frame whatever the time scale";
    }
    // Covers the steps of all frames together. At time scale 0 the list is empty and there is
    // nothing to compare.
    for (float delta : gFixedDeltas) EXPECT_FLOAT_EQ(delta, Time::FixedDeltaTime());
    EXPECT_FALSE(Time::InFixedTimeStep());
}

INSTANTIATE_TEST_SUITE_P(App, FixedSteps,
                         ::testing::Values(StepCase{"OnePerFrame", 0.02f, 1.0f, {1, 1, 1}},
                                           StepCase{"SeveralPerLongFrame", 0.05f, 1.0f, {2, 3, 2}},
                                           StepCase{"NoneInSomeShortFrames", 0.01f, 1.0f, {0, 1, 0, 1}},
                                           StepCase{"HalfSpeed", 0.04f, 0.5f, {1, 1, 1}},
                                           StepCase{"NoneAtScaleZero", 0.05f, 0.0f, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Quitter : public Component {
public:
    int quitInFrame = 0;
    int exitCode = 0;

protected:
    void Update() override {
        // Frames are counted from 1, so the default quitInFrame of 0 matches no frame that runs.
        if (Time::FrameCount() == quitInFrame) App::Current()->Quit(exitCode);
    }
};

// Each test builds its own App, because the settings passed to the constructor are what is being
// tested.
class RunTest : public apptest::AppFixture {};

TEST_F(RunTest, RunsTheGivenFramesThenWritesThePreferences) {
    App app({.headless = true, .frameTime = 0.02f, .frames = 3});
    app.world().CreateScene("Test");
    PlayerPrefs::SetInt("RunTestKey", 7);
    // Nothing here saves the preferences explicitly, so the file checked below must come from Run
    // itself.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 3);
    // Three frames of the given 0.02 s: the headless clock follows the setting, not the time
    // really spent.
    EXPECT_FLOAT_EQ(Time::CurrentTime(), 0.06f);
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::Path())) << PlayerPrefs::Path();
}

TEST_F(RunTest, QuitEndsTheRunAfterTheCurrentFrame) {
    // -1 sets no frame limit, so this run ends only because of Quit.
    App app({.headless = true, .frameTime = 0.02f, .frames = -1});
    app.world().CreateScene("Test");
    auto* quitter = GameObject::Create("Quitter")->AddComponent<Quitter>();
    quitter->quitInFrame = 4;
    quitter->exitCode = 3;
    EXPECT_EQ(app.Run(), 3);
    // Quit is called during Update of frame 4, and that frame is still finished and counted.
    EXPECT_EQ(app.FramesRun(), 4);
}

TEST_F(RunTest, ABadFrameTimeIsRefusedForTheDefault) {
    // Must exist before the App, whose constructor is what logs the error.
    LogCapture capture;
    App app({.headless = true, .frameTime = 0.0f, .frames = 1});
    EXPECT_FLOAT_EQ(app.settings().frameTime, 1.0f / 60.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(RunTest, OnlyAWindowedRunIsPacedToTheTargetFrameRate) {
    using Clock = std::chrono::steady_clock;
    // 50 frames a second makes a paced frame last 20 ms.
    Time::SetTargetFrameRate(50);
    App headless({.headless = true, .frameTime = 0.02f, .frames = 50});
    headless.world().CreateScene("Test");
    Clock::time_point start = Clock::now();
    headless.Run();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500)) << "50 frames would take 1 s paced";

    App windowed({.headless = false, .frameTime = 0.02f, .frames = 3});
    windowed.world().CreateScene("Test");
    start = Clock::now();
    windowed.Run();
    // Three paced frames take about 60 ms; the bound is a little lower to allow for timer
    // tolerance.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(55));
    EXPECT_GE(Time::UnscaledDeltaTime(), 0.019f) << "a paced frame measures the time it took";
}

// Last: the unwritten value stays pending in the store for as long as the process lives.
TEST_F(RunTest, PreferencesThatCannotBeWrittenFailTheRun) {
    LogCapture capture;
    // Replaces the folder the fixture chose. The fixture's own dataDir is unchanged, so its
    // clean-up still removes only the test's folder.
    DataFolder::Set("/dev/null/kindling"); // under a file: no folder can be made there
    App app({.headless = true, .frameTime = 0.02f, .frames = 1});
    app.world().CreateScene("Test");
    PlayerPrefs::SetInt("RunTestKey", 8);
    // The frame itself runs normally; the failed write alone turns the exit code into 1.
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "preferences could not be written"));
}

} // namespace
