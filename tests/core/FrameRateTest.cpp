// The frame-rate readouts' count: the mean rate over each interval of game time, its text and colour,
// and frames of no game time (a paused game) left out instead of dividing 0 by 0.
#include "core/CanvasFPS.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FrameRateTest, EachSteadyRateShowsItsTextAndColour) {
    struct Case {
        float fps;
        const char* text;
        engine::Color colour;
    };
    const Case cases[] = {
        {60, "60.00 FPS", engine::Color::White()},
        {45, "45.00 FPS", FrameRateCount::kGreen},
        {20, "20.00 FPS", FrameRateCount::kYellow},
        {10, "10.00 FPS", FrameRateCount::kRed},
    };
    for (const Case& c : cases) {
        FrameRateCount count;
        count.timeleft = count.updateInterval;
        float fps = 0;
        int frames = 0;
        bool closed = false;
        while (!closed && frames < 1000) {
            closed = count.CountFrame(1.0f / c.fps, 1.0f, fps);
            ++frames;
        }
        ASSERT_TRUE(closed) << c.fps;
        EXPECT_GE(frames, static_cast<int>(c.fps * 0.5f) - 1) << "nothing before the interval has passed";
        std::string text;
        FrameRateCount::FormatRate(fps, text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(CanvasFPS::RateColour(fps), c.colour) << c.text;
    }
}

TEST(FrameRateTest, PausedFramesAreLeftOutAndSlowTimeStillReadsTheRealRate) {
    FrameRateCount count;
    count.timeleft = count.updateInterval;
    float fps = -1;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(count.CountFrame(0.0f, 0.0f, fps));
    EXPECT_EQ(count.frames, 0);
    EXPECT_EQ(count.accum, 0.0f);
    // At half speed each 1/60 s frame is 1/120 s of game time: still 60 frames a second.
    bool closed = false;
    for (int i = 0; i < 200 && !closed; ++i) closed = count.CountFrame(1.0f / 120.0f, 0.5f, fps);
    ASSERT_TRUE(closed);
    EXPECT_NEAR(fps, 60.0f, 0.01f);
}

} // namespace
