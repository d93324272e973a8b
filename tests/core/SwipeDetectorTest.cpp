/*
 * Feeds scripted mouse positions through Input into a SwipeDetector and reads its state after each
 * world update, then asks a Touchable directly about points. The swipe fixture fixes the screen
 * size first, since distances are judged as a share of its height.
 */
#include <gtest/gtest.h>

#include "core/SwipeDetector.h"
#include "core/Touchable.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using engine::Input;
using engine::Screen;

namespace {

struct SwipeFixture : ::testing::Test {
    engine::World world;
    SwipeDetector* swipe = nullptr;

    void SetUp() override {
        Screen::Reset();
        Screen::SetSize(540, 1000);
        Screen::SetPlatformDpi(300);
        world.CreateScene("Test");
        swipe = engine::GameObject::Create("Swipe")->AddComponent<SwipeDetector>();
        swipe->desiredSwipeDirection = {1, 0};
    }
    void TearDown() override { Screen::Reset(); }
    // Mouse calls made before this are what the update sees; BeginFrame has to run ahead of
    // Update.
    void Frame() {
        Input::BeginFrame();
        world.Update();
    }
};

TEST_F(SwipeFixture, CountsStepsAlongTheWantedDirectionOverTheScreenHeight) {
    EXPECT_EQ(swipe->dpiScalar, 70.0f) << "without scaleToDPI the screen's density is not used";
    Input::MouseMove({100, 500});
    Input::MouseButton(0, true);
    Frame();
    Input::MouseMove({130, 500}); // 30 px: below 4% of 1000
    Frame();
    EXPECT_FALSE(swipe->isSwiping);
    Input::MouseMove({200, 500}); // 100 px from the press, which the mouse still measures from
    Frame();
    EXPECT_TRUE(swipe->isSwiping);
    // 100 px over a height of 1000 gives 0.1. The earlier 30 px gave 0.03, under the 0.04
    // threshold.
    EXPECT_FLOAT_EQ(swipe->lastDelta, 0.1f);
    EXPECT_EQ(swipe->successCo, 1);
    Input::MouseMove({200, 300}); // straight down: outside the tolerance
    Frame();
    EXPECT_FALSE(swipe->isSwiping);
    EXPECT_EQ(swipe->successCo, 0);
}

TEST(TouchableTest, HitsInsideItsRectangleOnlyWhileActive) {
    engine::World world;
    world.CreateScene("Test");
    auto* obj = engine::GameObject::Create("Catcher");
    obj->transform()->MakeRect().sizeDelta = {100, 100};
    auto* touchable = obj->AddComponent<Touchable>();
    EXPECT_TRUE(touchable->Raycast({0, 0}));
    EXPECT_FALSE(touchable->Raycast({80, 0}));
    // The same point was hit a moment ago, so only the inactive state can explain the miss.
    obj->SetActive(false);
    EXPECT_FALSE(touchable->Raycast({0, 0}));
}

} // namespace
