// The debug overlay over scripted input: a button is clicked through the GUI matrix it is drawn with,
// its geometry and its window land where the matrix puts them, and passes that leave stop drawing at once.
#include "engine/debuggui/DebugGui.h"

#include <gtest/gtest.h>

#include "engine/debuggui/GuiBehaviour.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

using namespace engine;

// A pass with one button, drawn in a GUI space scaled by scale and moved by offset.
class ButtonPass : public GuiBehaviour {
public:
    float scale = 1;
    Vector2 offset;
    int clicks = 0;

    void OnGUI() override {
        DebugGui::SetGuiMatrix(Matrix4x4::TRS({offset.x, offset.y, 0}, Quaternion::Identity(), {scale, scale, 1}));
        DebugGui::Label("above");
        if (DebugGui::Button("PRESS")) ++clicks;
    }
};

class DebugGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(800, 600);
        world.CreateScene("Test");
        pass = GameObject::Create("Pass")->AddComponent<ButtonPass>();
    }
    void TearDown() override { Screen::Reset(); }
    void Frame() {
        Time::BeginFrame(1.0f / 60.0f);
        Input::BeginFrame();
        DebugGui::Frame();
    }
    void ClickAt(Vector2 at) {
        Input::MouseMove(at);
        Frame();
        Input::MouseButton(0, true);
        Frame();
        Input::MouseButton(0, false);
        Frame();
    }

    World world;
    ButtonPass* pass = nullptr;
};

TEST_F(DebugGuiTest, AButtonIsDrawnAndClickedThroughItsMatrix) {
    pass->scale = 2;
    pass->offset = {100, 50};
    Frame();
    Frame(); // a new window shows from its second frame, once it knows its size
    Rect plain;
    ASSERT_TRUE(DebugGui::FindWidget("PRESS", plain));
    // Every vertex of the overlay lies inside the scaled window, in screen pixels from the bottom left.
    ASSERT_TRUE(DebugGui::HasContent());
    for (const RenderVertex& v : DebugGui::Draws().Vertices()) {
        EXPECT_GE(v.position.x, 100 - 0.01f);
        EXPECT_LE(v.position.y, 600 - 50 + 0.01f);
    }
    EXPECT_GT(plain.width, 40.0f) << "twice the size of an unscaled button";
    // Its window, as the screen sees it: from the offset, around both widgets.
    ASSERT_EQ(DebugGui::WindowCount(), 1u);
    const Rect window = DebugGui::WindowRect(0);
    EXPECT_FLOAT_EQ(window.x, 100);
    EXPECT_FLOAT_EQ(window.YMax(), 600 - 50);
    EXPECT_TRUE(window.Contains({plain.x, plain.y}) && window.Contains({plain.XMax() - 1, plain.YMax() - 1}));
    EXPECT_EQ(DebugGui::WindowRect(1).width, 0) << "no second window";

    ClickAt({plain.x + plain.width / 2, plain.y + plain.height / 2});
    EXPECT_EQ(pass->clicks, 1);
    ClickAt({plain.x - 5, plain.y - 5}); // beside it
    EXPECT_EQ(pass->clicks, 1);
    // A touch is the pointer too.
    Input::FingerDown(1, {plain.x + 4, plain.y + 4});
    Frame();
    Input::FingerUp(1, {plain.x + 4, plain.y + 4});
    Frame();
    EXPECT_EQ(pass->clicks, 2);
}

TEST_F(DebugGuiTest, APassThatLeavesDrawsNothingMore) {
    Frame();
    Frame();
    EXPECT_TRUE(DebugGui::HasContent());
    pass->gameObject()->SetActive(false);
    Frame();
    EXPECT_FALSE(DebugGui::HasContent());
    EXPECT_EQ(DebugGui::WindowCount(), 0u);
    Rect r;
    EXPECT_FALSE(DebugGui::FindWidget("PRESS", r));
    pass->gameObject()->SetActive(true);
    Frame();
    Frame();
    EXPECT_TRUE(DebugGui::FindWidget("PRESS", r));
    Destroy(pass->gameObject());
    world.EndOfFrame();
    Frame();
    EXPECT_FALSE(DebugGui::HasContent());
}

} // namespace
