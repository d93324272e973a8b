// The main loop's frame skipping: the counts of frames drawn and skipped, and how long a window's loop may
// wait after each frame, from what moves and what waits for a time.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "engine/app/App.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWait.h"
#include "engine/time/FrameActivity.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Moves while told to, from its Update or its FixedUpdate.
class Mover : public Component {
public:
    bool inUpdate = false;
    bool inFixedUpdate = false;

protected:
    void Update() override {
        if (inUpdate) FrameActivity::KeepAwake();
    }
    void FixedUpdate() override {
        if (inFixedUpdate) FrameActivity::KeepAwake();
    }
};

Routine WaitThenMark(float seconds, bool unscaled, bool& done) {
    co_await (unscaled ? WaitSecondsUnscaled(seconds) : WaitSeconds(seconds));
    done = true;
}

Routine EveryFrameFor(int frames) {
    for (int i = 0; i < frames; ++i) co_await WaitFrames(1);
}

Routine NextFixedStep() { co_await WaitForFixedStep(); }

class IdleFrames : public apptest::AppFixture {
protected:
    IdleFrames() {
        app.world().CreateScene("Test");
        mover = GameObject::Create("Mover")->AddComponent<Mover>();
    }

    App app{App::Settings{}};
    Mover* mover = nullptr;
};

TEST_F(IdleFrames, NothingMovingLetsTheLoopWaitTheLongestFrame) {
    app.RunFrame(kFrame);
    EXPECT_DOUBLE_EQ(app.IdleSeconds(), Time::MaximumDeltaTime());
    EXPECT_EQ(app.FramesDrawn(), 0);
    EXPECT_EQ(app.FramesSkipped(), 1);
}

TEST_F(IdleFrames, ADrawnFrameIsCountedAndKeepsTheLoopAwake) {
    bool draw = true;
    app.SetPhase(FramePhase::Render, [&draw] {
        if (draw) FrameActivity::Drawn();
    });
    app.RunFrame(kFrame);
    EXPECT_EQ(app.IdleSeconds(), 0);
    draw = false;
    app.RunFrame(kFrame);
    EXPECT_GT(app.IdleSeconds(), 0);
    EXPECT_EQ(app.FramesDrawn(), 1);
    EXPECT_EQ(app.FramesSkipped(), 1);
}

TEST_F(IdleFrames, MotionFromUpdateOrFixedUpdateKeepsEveryFrameAwake) {
    mover->inUpdate = true;
    app.RunFrame(kFrame);
    EXPECT_EQ(app.IdleSeconds(), 0);
    mover->inUpdate = false;
    mover->inFixedUpdate = true;
    // Frames of 1/60 s against steps of 1/50 s: some frames run no step and must stay awake all the same.
    int withoutStep = 0;
    for (int i = 0; i < 12; ++i) {
        const float fixedBefore = Time::FixedTime();
        app.RunFrame(kFrame);
        if (Time::FixedTime() == fixedBefore && i > 0) ++withoutStep;
        EXPECT_EQ(app.IdleSeconds(), 0) << "frame " << i;
    }
    EXPECT_GT(withoutStep, 0);
    mover->inFixedUpdate = false;
    app.RunFrame(0.02f); // a step that reports nothing
    EXPECT_GT(app.IdleSeconds(), 0);
}

TEST_F(IdleFrames, WaitsEndOnTheirOwnTimeThroughTheTimeScale) {
    bool scaledDone = false, unscaledDone = false;
    struct Case {
        const char* what;
        float timeScale;
        std::function<void()> start;
        double idle;
    } cases[] = {
        {"a routine waiting 0.1 s", 1.0f, [&] { StartRoutine(mover, WaitThenMark(0.1f, false, scaledDone)); }, 0.1},
        {"the same at half speed", 0.5f, [&] { StartRoutine(mover, WaitThenMark(0.1f, false, scaledDone)); }, 0.2},
        {"the same with time standing still", 0.0f, [&] { StartRoutine(mover, WaitThenMark(0.1f, false, scaledDone)); },
         Time::MaximumDeltaTime()},
        {"an unscaled wait with time standing still", 0.0f,
         [&] { StartRoutine(mover, WaitThenMark(0.1f, true, unscaledDone)); }, 0.1},
        {"a delayed call", 1.0f,
         [&] {
             Invoke(
                 mover, [] {}, 0.25f);
         },
         0.25},
        {"a component's own timer", 1.0f, [] { FrameActivity::WakeIn(0.05f); }, 0.05},
        {"a routine waiting for frames", 1.0f, [&] { StartRoutine(mover, EveryFrameFor(3)); }, 0},
        {"a routine waiting for a fixed step", 1.0f, [&] { StartRoutine(mover, NextFixedStep()); }, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.routines().Clear();
        Time::SetTimeScale(c.timeScale);
        // Started from the frame's Update, as a component would.
        app.SetPhase(FramePhase::UiEvents, c.start);
        app.RunFrame(0.0f);
        app.SetPhase(FramePhase::UiEvents, nullptr);
        EXPECT_NEAR(app.IdleSeconds(), c.idle, 1e-5);
    }
}

TEST_F(IdleFrames, ADeliveredLoadKeepsTheNextFrameComing) {
    Resources::LoadAsync(
        "labels.json", "json", [](const std::string&, const std::any&) {}, [](bool) {});
    app.RunFrame(kFrame);
    EXPECT_EQ(app.IdleSeconds(), 0);
    app.RunFrame(kFrame);
    EXPECT_GT(app.IdleSeconds(), 0);
}

// A window's loop played with a made-up clock: after each frame it waits as long as the app allows. A
// routine's wait ends on time, and game time keeps pace with the clock however long the loop sleeps.
TEST_F(IdleFrames, AnIdleLoopKeepsGameTimeWithTheClock) {
    bool done = false;
    StartRoutine(mover, WaitThenMark(1.0f, false, done));
    double clock = 0;
    int frames = 0;
    while (!done && frames < 100) {
        const double wait = app.IdleSeconds() > 0 ? app.IdleSeconds() : kFrame;
        clock += wait;
        app.RunFrame(static_cast<float>(wait));
        ++frames;
    }
    ASSERT_TRUE(done);
    EXPECT_NEAR(clock, 1.0, 0.02);
    EXPECT_NEAR(Time::CurrentTime(), clock, 1e-4);
    EXPECT_LE(frames, 6) << "three wakes a second at most while nothing moves";
}

} // namespace
