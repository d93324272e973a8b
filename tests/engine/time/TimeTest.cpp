/*
 * Feeds invented frame times to the engine clock and checks scaling, capping, fixed steps and
 * refused settings. The clock is reached through static functions that act on the current
 * EngineState: creating one starts a clock with default values, and destroying it brings the
 * previous clock back. A frame begins with BeginFrame, after which ConsumeFixedStep is called
 * until it returns false. EnterFixedStep and ExitFixedStep mark the stretch in which time readings
 * refer to the step.
 */
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/base/EngineState.h"
#include "engine/base/Log.h"

using engine::Time;

namespace {

class TimeTest : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so settings changed in one test do not
    // reach the next.
    engine::EngineState engine; // the clock of this test alone

    // Runs one frame the way the main loop does and returns how many fixed steps it ran.
    static int Frame(float rawSeconds) {
        // Adds the frame's scaled time to what is left from earlier frames; each true result below
        // then takes one fixed step out of it.
        Time::BeginFrame(rawSeconds);
        int steps = 0;
        while (Time::ConsumeFixedStep()) ++steps;
        return steps;
    }
};

TEST_F(TimeTest, StartsWithTheDefaults) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 0.3333f);
    EXPECT_EQ(Time::TargetFrameRate(), -1);
    EXPECT_FALSE(Time::InFixedTimeStep());
    EXPECT_FALSE(Time::ConsumeFixedStep());
}

TEST_F(TimeTest, FrameScalesAndAccumulatesTime) {
    ASSERT_TRUE(Time::SetTimeScale(0.5f));
    Time::BeginFrame(0.1f);
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::FrameCount(), 2);
    // DeltaTime covers the last frame only, 0.1 * 0.5 = 0.05, while the totals add up both frames:
    // 0.1 scaled and 0.2 unscaled.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::CurrentTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.2f);
}

TEST_F(TimeTest, FrameTimeIsCappedBeforeScaling) {
    struct Case {
        const char* name;
        float raw, scale, unscaled, scaled;
    };
    // The order matters at double speed: 5 s is cut to 0.3333 and then doubled to 0.6666. Infinity
    // is treated as a bad reading and counts as 0, not as a long frame cut to the cap.
    const Case cases[] = {
        {"long frame", 5.0f, 1.0f, 0.3333f, 0.3333f},
        {"long frame at double speed", 5.0f, 2.0f, 0.3333f, 0.6666f},
        {"negative reading", -1.0f, 1.0f, 0.0f, 0.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f, 0.0f},
        {"infinite", std::numeric_limits<float>::infinity(), 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case gets its own clock, which ends with the loop pass.
        engine::EngineState fresh;
        Time::SetTimeScale(c.scale);
        Time::BeginFrame(c.raw);
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.unscaled) << c.name;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.scaled) << c.name;
    }
}

TEST_F(TimeTest, FixedStepsRunPerWholeStepAccumulated) {
    struct Case {
        const char* name;
        float scale;
        std::vector<float> frames;
        std::vector<int> steps; // per frame
    };
    // The long frame is cut to 0.3333 s, and 0.3333 / 0.02 = 16.7 gives 16 steps. At sixty frames
    // a second the first 0.0167 s is too short for a step; the sixth frame completes 0.1 s,
    // exactly five steps, so it depends on rounding errors being tolerated.
    const Case cases[] = {
        {"one step a frame", 1.0f, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {"short frames gather", 1.0f, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {"quarter steps add up despite rounding", 1.0f, {0.005f, 0.005f, 0.005f, 0.005f}, {0, 0, 0, 1}},
        {"sixty frames a second",
         1.0f,
         {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
         {0, 1, 1, 1, 1, 1}},
        {"a long frame runs several, capped", 1.0f, {1.0f}, {16}},
        {"half speed", 0.5f, {0.02f, 0.02f, 0.02f}, {0, 1, 0}},
        {"paused runs none", 0.0f, {0.1f, 0.1f}, {0, 0}},
    };
    for (const Case& c : cases) {
        engine::EngineState fresh;
        Time::SetTimeScale(c.scale);
        std::vector<int> steps;
        for (float f : c.frames) steps.push_back(Frame(f));
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST_F(TimeTest, PausingKeepsTheLeftoverForLater) {
    Frame(0.03f); // one step, 0.01 left over
    Time::SetTimeScale(0.0f);
    // At scale zero the frame adds nothing, but the 0.01 already gathered must survive.
    EXPECT_EQ(Frame(0.05f), 0);
    Time::SetTimeScale(1.0f);
    // The kept 0.01 and this 0.01 make one more step of 0.02, the second in all, hence a fixed
    // time of 0.04.
    EXPECT_EQ(Frame(0.01f), 1);
    EXPECT_FLOAT_EQ(Time::FixedTime(), 0.04f);
}

TEST_F(TimeTest, InsideAFixedStepTheFrameTimeReadsTheStep) {
    // Long enough for two steps, though only one is taken; the frame's 0.05 must read as 0.02
    // inside the step and as 0.05 again after it.
    Time::BeginFrame(0.05f);
    ASSERT_TRUE(Time::ConsumeFixedStep());
    Time::EnterFixedStep();
    EXPECT_TRUE(Time::InFixedTimeStep());
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::CurrentTime(), Time::FixedTime());
    Time::ExitFixedStep();
    EXPECT_FALSE(Time::InFixedTimeStep());
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::CurrentTime(), 0.05f);
}

TEST_F(TimeTest, TheUnscaledFixedStepIsTheClockTimeOneStepStandsFor) {
    EXPECT_FLOAT_EQ(Time::FixedUnscaledDeltaTime(), 0.02f);
    // In half-speed slow motion a step comes every 0.04 s of clock time: 20 frames of 0.02 s run 10 steps.
    ASSERT_TRUE(Time::SetTimeScale(0.5f));
    int steps = 0;
    for (int i = 0; i < 20; ++i) steps += Frame(0.02f);
    EXPECT_EQ(steps, 10);
    // The step divided by the time scale: 0.02 / 0.5 = 0.04 here, and 0.02 / 4 = 0.005 below. A
    // scale of zero cannot be divided by, so the plain step is reported then.
    EXPECT_FLOAT_EQ(Time::FixedUnscaledDeltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    ASSERT_TRUE(Time::SetTimeScale(4.0f));
    EXPECT_FLOAT_EQ(Time::FixedUnscaledDeltaTime(), 0.005f);
    // Paused, no step runs; the reading stays finite.
    ASSERT_TRUE(Time::SetTimeScale(0.0f));
    EXPECT_FLOAT_EQ(Time::FixedUnscaledDeltaTime(), 0.02f);
}

TEST_F(TimeTest, BadSettingsAreRefusedAndLogged) {
    struct Case {
        const char* name;
        // Pairs a setter with the getter for the same value, so one loop can check that a refused
        // call changes nothing.
        bool (*set)(float);
        float (*get)();
        float value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero is refused for the fixed step and the frame cap but is missing here for the time scale,
    // where it means paused.
    const Case cases[] = {
        {"negative time scale", Time::SetTimeScale, Time::TimeScale, -1.0f},
        {"time scale not a number", Time::SetTimeScale, Time::TimeScale, nan},
        {"zero fixed step", Time::SetFixedDeltaTime, Time::FixedDeltaTime, 0.0f},
        {"negative fixed step", Time::SetFixedDeltaTime, Time::FixedDeltaTime, -0.02f},
        {"zero frame cap", Time::SetMaximumDeltaTime, Time::MaximumDeltaTime, 0.0f},
    };
    for (const Case& c : cases) {
        engine::EngineState fresh;
        const float before = c.get();
        engine::LogCapture log;
        EXPECT_FALSE(c.set(c.value)) << c.name;
        EXPECT_FLOAT_EQ(c.get(), before) << c.name;
        // Exactly one error is expected, so a refusal must be neither silent nor reported twice.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.name;
    }
}

TEST_F(TimeTest, AFreshOwnerStartsFromTheDefaultsAndTheOldClockComesBackAfterIt) {
    Time::SetTimeScale(3.0f);
    Time::SetFixedDeltaTime(0.01f);
    Time::SetTargetFrameRate(60);
    Time::BeginFrame(0.1f);
    // This step is still open when the inner state is created, so the flag must belong to each
    // state separately.
    Time::EnterFixedStep();
    {
        engine::EngineState fresh; // as a new world or app makes
        EXPECT_EQ(Time::FrameCount(), 0);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
        EXPECT_EQ(Time::TargetFrameRate(), -1);
        EXPECT_FALSE(Time::InFixedTimeStep());
        // The outer clock still has time waiting, 0.1 * 3 = 0.3 s in steps of 0.01, and none of it
        // may show up here.
        EXPECT_FALSE(Time::ConsumeFixedStep());
    }
    // The inner state is gone, so the outer clock must be back with its frame count, scale and
    // open step.
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 3.0f);
    EXPECT_TRUE(Time::InFixedTimeStep());
}

} // namespace
