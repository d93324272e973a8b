// The mouse wheel over the shipped campaign list: one notch scrolls it about one button row, towards the
// last levels when turned away from the player and back towards the first when turned towards them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "tests/game/PlayerScreens.h"

namespace {

// A button's height; a notch must scroll most of one.
constexpr float kMostOfARow = 120;

class LevelListWheel : public gametest::PlayerScreens {
protected:
    float ContentY() const { return Find(gametest::kCampaignFrame)->transform()->rect()->anchoredPosition.y; }
    // Until the list has stopped moving on its own (its scroll into view, a spring back).
    bool StandsStill() {
        int still = 0;
        float last = ContentY();
        return RunUntil(
            [&] {
                still = ContentY() == last ? still + 1 : 0;
                last = ContentY();
                return still >= 10;
            },
            600);
    }
    // One notch with the mouse over the list; how far the content moved, in canvas units.
    float Notch(float delta) {
        const float before = ContentY();
        engine::Input::MouseMove(
            engine::UIRect::WorldBox(*Find("Canvas/MasterLevelSelector/LevelList")->transform()).Center());
        engine::Input::MouseWheel(delta);
        Frame();
        return ContentY() - before;
    }
};

TEST_F(LevelListWheel, ANotchScrollsAboutOneButtonRow) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(OpenCampaign());
    ASSERT_TRUE(StandsStill());
    // The list opens on the first level, at its bottom end; the content's top lies above the view.
    const float away = Notch(1);
    EXPECT_LE(away, -kMostOfARow) << "the content moves down to show the levels above";
    ASSERT_TRUE(StandsStill());
    const float towards = Notch(-1);
    EXPECT_GE(towards, kMostOfARow);
    EXPECT_LT(std::fabs(away + towards), 1) << "a notch back returns to where it was";
}

} // namespace
