// Bringing a level button into the list's visible band: the arithmetic, the wait before it starts, and the
// smooth approach.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRect.h"
#include "ui/ScrollIntoView.h"

namespace {

struct TargetCase {
    const char* name;
    float content, viewport, borderFrac;
    float depth;   // of the element below the content's top
    float current; // vertical normalised position, 1 at the top
    bool scrolls;  // false: no range to scroll through
    float target;
};

class ScrollTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ScrollTarget, BringsTheElementToTheNearerEdgeOfTheBand) {
    const TargetCase& c = GetParam();
    float target = -1;
    ASSERT_EQ(ScrollIntoView::TargetFor(c.content, c.viewport, c.borderFrac, c.depth, c.current, target), c.scrolls);
    if (c.scrolls) {
        EXPECT_FLOAT_EQ(target, c.target);
    }
}

// Content 5000 and viewport 1000 give a range of 4000; at 0.5 the view's top stands 2000 below the content's.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollTarget,
    ::testing::Values(
        // 50 below the offset, inside the top margin of 100: the element ends exactly 100 below the new offset.
        TargetCase{"IntoTheTopMargin", 5000, 1000, 0.1f, 2050, 0.5f, true, 0.5125f},
        TargetCase{"PastTheBottomMargin", 5000, 1000, 0.1f, 2950, 0.5f, true, 0.4875f},
        TargetCase{"InsideTheBand", 5000, 1000, 0.1f, 2500, 0.5f, true, 0.5f},
        TargetCase{"OnTheBandsEdge", 5000, 1000, 0.1f, 2100, 0.5f, true, 0.5f},
        TargetCase{"ClampedAtTheTop", 5000, 1000, 0.1f, 0, 1, true, 1},
        TargetCase{"ClampedAtTheBottom", 5000, 1000, 0.1f, 4999, 0, true, 0},
        TargetCase{"NoRange", 1000, 1000, 0.1f, 2950, 0.5f, false, 0},
        TargetCase{"ContentShorterThanTheView", 600, 1000, 0, 500, 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A 600 x 1000 viewport over a 5000-high list whose elements stand at their depth below its top.
class ScrollList : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ScrollList() {
        app.world().CreateScene("Test");
        engine::GameObject* view = engine::GameObject::Create("List");
        view->transform()->MakeRect().sizeDelta = {600, 1000};
        engine::GameObject* content = engine::GameObject::Create("Content", view->transform());
        engine::RectData& r = content->transform()->MakeRect();
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta = {0, 5000};
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        into = view->AddComponent<ScrollIntoView>();
        into->scrollRect = scroll;
        into->smoothScroll = false;
    }

    engine::Transform* Element(float depth) {
        engine::GameObject* obj = engine::GameObject::Create("Button", scroll->content->transform());
        engine::RectData& r = obj->transform()->MakeRect();
        r.anchorMin = r.anchorMax = {0.5f, 1};
        r.anchoredPosition = {0, -depth};
        r.sizeDelta = {100, 0}; // no height: the element stands at its depth alone
        return obj->transform();
    }
    float Position() const { return scroll->verticalNormalizedPosition(); }
    void Frame() { app.RunFrame(kFrame); }

    engine::LogCapture log;
    engine::App app{{.headless = true, .frameTime = kFrame, .frames = -1}};
    engine::ScrollRect* scroll = nullptr;
    ScrollIntoView* into = nullptr;
};

TEST_F(ScrollList, WaitsATenthOfASecondThenJumps) {
    ASSERT_FLOAT_EQ(Position(), 1);
    into->ScrollToTarget(Element(3000));
    for (int i = 0; i < 5; ++i) Frame(); // 0.083 s
    EXPECT_FLOAT_EQ(Position(), 1);
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_NEAR(Position(), 0.5f, 1e-4f);
    EXPECT_TRUE(log.Contains("target norm scroll: 0.5"));
}

TEST_F(ScrollList, AnElementInViewChangesNothingAndLogsNothing) {
    into->ScrollToTarget(Element(400));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(Position(), 1);
    EXPECT_FALSE(log.Contains("target norm scroll"));
}

TEST_F(ScrollList, ASecondRequestDuringTheWaitReplacesTheElement) {
    into->ScrollToTarget(Element(3000));
    Frame();
    into->ScrollToTarget(Element(1000 + 4000 * 0.75f)); // reached at 0.25
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(Position(), 0.25f, 1e-4f);
}

TEST_F(ScrollList, SmoothScrollStepsByTheSnapDistanceThenEasesIn) {
    into->smoothScroll = true;
    into->ScrollToTarget(Element(3000)); // half the range away
    std::vector<float> seen;
    for (int i = 0; i < 120; ++i) {
        Frame();
        if (seen.empty() ? Position() != 1 : Position() != seen.back()) seen.push_back(Position());
    }
    ASSERT_GE(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 0.8f, 1e-4f);
    EXPECT_NEAR(seen[1], 0.6f, 1e-4f);
    EXPECT_NEAR(seen[2], 0.59f, 1e-4f) << "a tenth of the remaining 0.1";
    EXPECT_NEAR(seen[3], 0.581f, 1e-4f);
    EXPECT_LE(std::fabs(seen.back() - 0.5f), 0.001f + 1e-4f);
    EXPECT_GT(std::fabs(seen.back() - 0.5f), 0.0001f) << "it stops once within 0.001, not at the target";
}

} // namespace
