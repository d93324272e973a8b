// Global's debug GUI operations away from a drawn frame: the options key and its pages, the GUI scale,
// the touch-or-mouse test input, the debug screen's key; the overlay itself is clicked through in the
// game tests.
#include "core/Global.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/DebugSystem.h"
#include "engine/base/EngineState.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::Input;

class DebugGUITest : public ::testing::Test {
protected:
    engine::EngineState engine; // this test's own engine state
    void SetUp() override {
        Global::optionsIndex = 0;
        Global::keyDown = false;
    }
    void TearDown() override {
        engine::Screen::Reset();
        Global::optionsIndex = 0;
        Global::keyDown = false;
        Global::debugPrint.clear();
    }
    void Key(const char* key, bool down) {
        Input::Key(key, down);
        Input::BeginFrame();
    }
    // One frame of the options block with the key O held, then one with it let go.
    void PressO(std::span<const Global::OptionsGUI> pages) {
        Key("o", true);
        Global::GUIDebugOptions(pages);
        Global::GUIDebugOptions(pages); // still held: one step per press
        Key("o", false);
        Global::GUIDebugOptions(pages);
    }
};

TEST_F(DebugGUITest, TheOptionsKeyStepsThroughThePagesAndShiftHidesAndShowsTheBlock) {
    // Three pages give four positions, 0 to 3, so the fourth press wraps round to 0.
    const std::vector<Global::OptionsGUI> pages(3, [] {});
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        PressO(pages);
        seen.push_back(Global::optionsIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));

    Global::optionsIndex = 2;
    // With shift held the press sets -1 from whichever page was open, and the plain press that
    // follows steps from there to 0.
    Key("left shift", true);
    PressO(pages);
    EXPECT_EQ(Global::optionsIndex, -1);
    Key("left shift", false);
    PressO(pages);
    EXPECT_EQ(Global::optionsIndex, 0);

    Global::optionsIndex = 7; // beyond the pages, as when a scene has fewer
    Global::DebugPrint("shown once");
    // No key is down here, so the index is brought back into range on every call and not just on a
    // press.
    Global::GUIDebugOptions(pages);
    EXPECT_EQ(Global::optionsIndex, 0);
    EXPECT_EQ(Global::debugPrint, "") << "the print is emptied every frame";
}

TEST_F(DebugGUITest, TheGuiScaleFollowsTheScreensShape) {
    struct Case {
        int width, height;
        float sx, sy;
    };
    for (const Case& c :
         {Case{1920, 1080, 1, 1}, Case{1080, 1920, 1, 1920.0f / 1080}, Case{540, 960, 1, 960.0f / 540}}) {
        engine::Screen::SetSize(c.width, c.height);
        // The half-size portrait screen gets twice the size, so it should end with the same scale
        // as the full one: 960 / 540 and 1920 / 1080 are both about 1.78.
        const float size = c.width == 540 ? 2.0f : 1.0f;
        Global::OnGUIScale(size);
        const engine::Matrix4x4& m = engine::DebugGui::GuiMatrix();
        EXPECT_FLOAT_EQ(m.At(0, 0), c.sx) << c.width;
        EXPECT_FLOAT_EQ(m.At(1, 1), c.sy) << c.width;
        EXPECT_FLOAT_EQ(m.At(0, 3), c.sx) << "moved by the scale too";
        EXPECT_FLOAT_EQ(m.At(1, 3), c.sy);
        Global::OnGUIScaleEnd();
        // The matrix is shared by all GUI drawing, so the end call must bring it back to a scale
        // of 1.
        EXPECT_FLOAT_EQ(engine::DebugGui::GuiMatrix().At(0, 0), 1.0f);
    }
}

// Under a notch the overlay moves in by the safe area's left and top insets.
TEST_F(DebugGUITest, TheGuiKeepsClearOfTheInsets) {
    engine::Screen::SetSize(1920, 1080);
    engine::Screen::SetSafeAreaInsets(80, 30, 60, 20);
    Global::OnGUIScale(1);
    const engine::Matrix4x4& m = engine::DebugGui::GuiMatrix();
    EXPECT_FLOAT_EQ(m.At(0, 3), 80 + 1.0f);
    EXPECT_FLOAT_EQ(m.At(1, 3), 30 + 1.0f);
    EXPECT_FLOAT_EQ(m.At(0, 0), 1.0f) << "the same scale";
    Global::OnGUIScaleEnd();
    engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
}

TEST_F(DebugGUITest, TouchInputCountsTouchesAndAHeldMouse) {
    int touches = -1;
    // Values no input would give, so an output that was not written can be told from one set to
    // zero.
    engine::Vector3 at{7, 7, 7};
    Input::BeginFrame();
    Global::GeneralTouchInput(touches, at);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(at, engine::Vector3(7, 7, 7)) << "left as it was";
    Input::FingerDown(1, {10, 20});
    Input::FingerDown(2, {30, 40});
    Input::BeginFrame();
    Global::GeneralTouchInput(touches, at);
    EXPECT_EQ(touches, 2);
    // With several fingers down the position is that of the first, with z at 0.
    EXPECT_EQ(at, engine::Vector3(10, 20, 0));
    Input::MouseMove({5, 6});
    Input::MouseButton(0, true);
    Input::BeginFrame();
    Global::GeneralTouchInput(touches, at);
    // The held mouse button counts as one more touch, 2 + 1, and its position replaces the
    // finger's.
    EXPECT_EQ(touches, 3);
    EXPECT_EQ(at, engine::Vector3(5, 6, 0));
}

// The hidden gesture: three fingers held while a fourth taps eight times. Taps with more fingers down count
// for nothing, and lifting the fingers while the screen is off starts the count again.
TEST_F(DebugGUITest, EightTapsOfAFourthFingerSwitchTheScreen) {
    struct Case {
        const char* name;
        int held; // fingers that stay down
        int taps; // of one more finger
        int lift; // the held fingers lift and come back after this many taps (-1: never)
        bool opens;
    };
    for (const Case& c : {Case{"four fingers, eight taps", 3, 8, -1, true}, Case{"seven taps", 3, 7, -1, false},
                          Case{"a fifth finger's taps (the fourth's arrival made one)", 4, 7, -1, false},
                          Case{"the fingers lifted after four taps", 3, 8, 4, false}}) {
        engine::World world;
        world.CreateScene("Test");
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        auto* debug = engine::GameObject::Create("Debug")->AddComponent<DebugSystem>();
        debug->debugScreen = screen;
        screen->SetActive(false);
        auto frame = [&] {
            Input::BeginFrame();
            world.Update();
        };
        auto holdAll = [&](bool down) {
            for (int f = 0; f < c.held; ++f) {
                if (down) Input::FingerDown(10 + f, {10.0f * static_cast<float>(f), 10});
                else Input::FingerUp(10 + f, {10.0f * static_cast<float>(f), 10});
            }
            frame();
        };
        holdAll(true);
        for (int tap = 0; tap < c.taps; ++tap) {
            if (tap == c.lift) {
                holdAll(false);
                frame();
                holdAll(true);
            }
            Input::FingerDown(20, {300, 300});
            frame();
            Input::FingerUp(20, {300, 300});
            frame();
        }
        EXPECT_EQ(screen->activeSelf(), c.opens) << c.name;
    }
}

TEST_F(DebugGUITest, TheKeyDSwitchesTheScreenWhateverTheCountAndLeavesItAtSeven) {
    engine::World world;
    world.CreateScene("Test");
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    engine::GameObject* holder = engine::GameObject::Create("Debug");
    // Kept inactive until the screen is assigned, because the component hides that screen when it
    // wakes.
    holder->SetActive(false);
    auto* debug = holder->AddComponent<DebugSystem>();
    debug->debugScreen = screen;
    holder->SetActive(true);
    EXPECT_FALSE(screen->activeSelf()) << "startActive is off";
    // The screen starts hidden, so three presses show it, hide it and show it again. Only the
    // middle round, with a count of 3, ends hidden.
    for (int count : {0, 3, 7}) {
        debug->tapCount = count;
        Key("d", true);
        world.Update();
        // Let go before the next round, so that its key down is a new press.
        Key("d", false);
        EXPECT_EQ(debug->tapCount, 7);
        EXPECT_EQ(screen->activeSelf(), count != 3) << count;
    }
}

} // namespace
