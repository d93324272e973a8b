// Screen facts as the window or the command line set them.
#include <gtest/gtest.h>

#include <cmath>

#include <regex>

#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"

using namespace engine;

namespace {

// Screen's facts are static and outlive a test, so they are reset on both sides of each one.
struct ScreenFacts : ::testing::Test {
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenFacts, DpiIsTheOverrideElseThePlatformsElseUnknown) {
    struct Case {
        const char* name;
        float platform, override_, expected;
    } cases[] = {
        {"nothing known", 0, 0, 0},
        {"the platform's", 160, 0, 160},
        {"the override wins", 160, 326, 326},
        {"an override alone", 0, 200, 200},
        {"nonsense is unknown", -5, std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetPlatformDpi(c.platform);
        Screen::SetDpiOverride(c.override_);
        EXPECT_FLOAT_EQ(Screen::Dpi(), c.expected);
    }
}

TEST_F(ScreenFacts, SafeAreaIsTheWholeScreenUnlessANarrowerOneIsKnown) {
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 540, 960));
    Screen::SetSafeArea(Rect(0, 40, 540, 880));
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 40, 540, 880));
    // Reaching past the screen is clipped; after a resize it still fits.
    Screen::SetSafeArea(Rect(-10, 40, 600, 2000));
    // Sideways, -10 to 590 is cut to 0 to 540; upwards, 40 to 2040 is cut to 40 to 960, which
    // leaves a height of 920.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 40, 540, 920));
    Screen::SetSize(300, 200);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 40, 300, 160));
}

TEST_F(ScreenFacts, ASimulatedDevicesInsetsFollowTheScreensSizeAndWinOverThePlatform) {
    Screen::SetSafeArea(Rect(0, 40, 540, 880));
    Screen::SetSafeAreaInsets(10, 80, 20, 30); // left, top, right, bottom
    // y counts from the bottom, so the bottom inset becomes y = 30. The width is 540 - 10 - 20 =
    // 510 and the height 960 - 80 - 30 = 850.
    EXPECT_EQ(Screen::SafeArea(), Rect(10, 30, 510, 850));
    Screen::SetSize(960, 540); // turned to landscape
    // The insets stay and the area is worked out again from the new size: 960 - 30 by 540 - 110.
    EXPECT_EQ(Screen::SafeArea(), Rect(10, 30, 930, 430));
    Screen::SetSafeAreaInsets(2000, -5, 0, NAN); // wider than the screen: a sliver is left, not nothing
    const Rect sliver = Screen::SafeArea();
    EXPECT_GT(sliver.width, 0);
    EXPECT_LE(sliver.XMax(), 960);
    // The negative top and the NaN bottom count as zero, so the full height remains.
    EXPECT_EQ(sliver.height, 540);
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    // Four zeros end the simulation. The platform's area reached from 40 to 920, and the 540 pixel
    // high screen cuts it to a height of 500.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 40, 540, 500)) << "the platform's area again, clipped";
}

TEST_F(ScreenFacts, ASizeBelowOnePixelIsRefused) {
    LogCapture log;
    EXPECT_FALSE(Screen::SetSize(0, 100));
    EXPECT_FALSE(Screen::SetSize(100, -1));
    EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::Height(), Screen::kDefaultHeight);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(DeviceFacts, AppVersionComesFromTheBuild) {
    EXPECT_TRUE(std::regex_match(Device::AppVersion(), std::regex(R"(\d+\.\d+\.\d+)"))) << Device::AppVersion();
}

} // namespace
