// The mouse wheel over the shipped campaign list: one notch scrolls it about one button row, towards the
// last levels when turned away from the player and back towards the first when turned towards them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "tests/support/PlayerScreens.h"
#include "ui/ScrollIntoView.h"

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

namespace {

// Both lists bring a button into view by its anchored position, as the band's border allows: for every
// shipped button, from either end of its list, the whole button then stands inside the viewport.
class LevelListScroll : public gametest::PlayerScreens {};

TEST_F(LevelListScroll, EveryShippedButtonComesWhollyIntoViewByItsAnchoredPosition) {
    ASSERT_TRUE(loaded);
    for (bool campaign : {true, false}) {
        SCOPED_TRACE(campaign ? "campaign" : "developer list");
        ASSERT_TRUE(campaign ? OpenCampaign() : OpenDeveloperList());
        const char* framePath = campaign ? gametest::kCampaignFrame : gametest::kDeveloperFrame;
        engine::Transform* content = Find(framePath)->transform();
        engine::GameObject* list = content->parent()->parent()->gameObject();
        auto* scroll = list->GetComponent<ScrollIntoView>();
        const float contentHeight = engine::UIRect::Size(*content).y;
        const float viewport = engine::UIRect::Size(*content->parent()).y;
        ASSERT_GT(content->childCount(), 0);
        for (engine::Transform* button : content->children()) {
            const engine::RectData& rect = *button->rect();
            const float height = engine::UIRect::Size(*button).y;
            const float top = -rect.anchoredPosition.y - height * (1 - rect.pivot.y);
            for (float from : {0.0f, 1.0f}) {
                float target = from;
                if (!ScrollIntoView::TargetFor(contentHeight, viewport, scroll->borderFrac, -rect.anchoredPosition.y,
                                               from, target))
                    continue; // a list that fits its viewport shows every button
                const float offset = (contentHeight - viewport) * (1 - target);
                EXPECT_GE(top, offset - 0.01f) << button->gameObject()->name() << " from " << from;
                EXPECT_LE(top + height, offset + viewport + 0.01f) << button->gameObject()->name() << " from " << from;
            }
        }
        ASSERT_TRUE(Press(campaign ? "Canvas/MasterLevelSelector/BackButton" : "Canvas/LevelSelector/BackButton") &&
                    Settle());
    }
}

} // namespace
