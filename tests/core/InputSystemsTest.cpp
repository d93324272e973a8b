// The input hub driven frame by frame: each frame feeds raw events, polls once, and records the
// events raised with what the slot held at that moment.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/InputSystems.h"
#include "engine/base/EngineState.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::Vector2;

namespace {

// A copy of the slot's fields at the time of the event, since the slot itself changes on later
// frames.
struct Seen {
    std::string event;
    int fingerIndex;
    Vector2 currPos;
    bool isDownPress;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this through Seen's namespace and uses it to print readable events when a
// comparison fails.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << s.event << " f" << s.fingerIndex << " (" << s.currPos.x << "," << s.currPos.y << ")"
        << (s.isDownPress ? " press" : "");
}

class InputHub : public ::testing::Test {
protected:
    engine::EngineState engine; // this test's own engine state
    void SetUp() override {
        handles[0] = InputSystems::inputDown.Subscribe([this](auto* d) { Record("down", d); });
        handles[1] = InputSystems::inputHeld.Subscribe([this](auto* d) { Record("held", d); });
        handles[2] = InputSystems::inputUp.Subscribe([this](auto* d) { Record("up", d); });
    }
    // The events are static and outlive the test, while the callbacks hold this fixture, so each
    // handle must be given back.
    void TearDown() override {
        InputSystems::inputDown.Unsubscribe(handles[0]);
        InputSystems::inputHeld.Unsubscribe(handles[1]);
        InputSystems::inputUp.Unsubscribe(handles[2]);
    }
    void Record(const char* name, InputSystems::InputData* d) {
        seen.push_back({name, d->fingerIndex, d->currPos, d->isDownPress});
    }
    // Events fed before the call take effect in BeginFrame, so it must run before UpdateInput
    // polls. The result holds this frame's events alone, in the order they were raised.
    std::vector<Seen> Frame() {
        seen.clear();
        Input::BeginFrame();
        InputSystems::UpdateInput();
        return seen;
    }

    engine::EventHandle handles[3] = {};
    std::vector<Seen> seen;
};

TEST_F(InputHub, MouseDragKeepsThePressPositionAndReportsFingerMinusOne) {
    Input::MouseMove({10, 20});
    Input::MouseButton(0, true);
    EXPECT_EQ(Frame(), (std::vector<Seen>{{"down", -1, {10, 20}, true}}));
    EXPECT_EQ(InputSystems::inputsCount, 1);
    Input::MouseMove({40, 20});
    EXPECT_EQ(Frame(), (std::vector<Seen>{{"held", -1, {40, 20}, false}}));
    Input::MouseMove({70, 20});
    EXPECT_EQ(Frame(), (std::vector<Seen>{{"held", -1, {70, 20}, false}}));
    // Two moves later the slot still holds the press point, so the drag reads as 60 across, not
    // the last step of 30.
    EXPECT_EQ(InputSystems::inputs[0]->lastPos, Vector2(10, 20)) << "a mouse drag measures from the press";
    Input::MouseButton(0, false);
    EXPECT_EQ(Frame(), (std::vector<Seen>{{"up", -1, {70, 20}, false}}));
    EXPECT_EQ(InputSystems::inputsCount, 0);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(InputHub, MouseIsIgnoredWhileAFingerTouches) {
    Input::FingerDown(5, {1, 1});
    Input::MouseButton(0, true);
    // The finger fed as 5 is reported as 0: fingerIndex is not the id passed to FingerDown.
    EXPECT_EQ(Frame(), (std::vector<Seen>{{"down", 0, {1, 1}, true}}));
    EXPECT_EQ(InputSystems::inputsCount, 1);
}

TEST_F(InputHub, ReleaseCarriesTheLastHeldPositionAndTheEarlierFinger) {
    Input::FingerDown(100, {0, 0});
    Input::FingerDown(200, {50, 50});
    Frame();
    Input::FingerMove(200, {60, 60});
    EXPECT_EQ(Frame(), (std::vector<Seen>{{"held", 0, {0, 0}, false}, {"held", 1, {60, 60}, false}}));
    // The first finger lifts: it stays in slot 0 for its last frame with the held position.
    Input::FingerUp(100, {5, 5});
    // The lift at (5, 5) is not reported; the up event repeats (0, 0) from the frame before.
    EXPECT_EQ(Frame(), (std::vector<Seen>{{"up", 0, {0, 0}, false}, {"held", 1, {60, 60}, false}}));
    EXPECT_FALSE(InputSystems::inputs[0]->isDown) << "a released slot is no longer down";
    EXPECT_TRUE(InputSystems::inputs[1]->isDown);
    // Next frame the remaining finger shifts down to slot 0, and slot 1 is cleared silently.
    EXPECT_EQ(Frame(), (std::vector<Seen>{{"held", 1, {60, 60}, false}}));
    EXPECT_FALSE(InputSystems::inputs[1]->isDown);
    EXPECT_EQ(InputSystems::inputs[1]->fingerIndex, 0);
}

TEST_F(InputHub, PressAndReleaseInOneFrameGiveDownThenUp) {
    // The release waits for the next frame, so a quick tap still gives both events.
    Input::FingerDown(1, {3, 3});
    Input::FingerUp(1, {3, 3});
    EXPECT_EQ(Frame(), (std::vector<Seen>{{"down", 0, {3, 3}, true}}));
    EXPECT_EQ(Frame(), (std::vector<Seen>{{"up", 0, {3, 3}, false}}));
}

TEST_F(InputHub, MoreThanEightTouchesAreCountedButOnlyEightGetSlots) {
    for (int i = 0; i < 10; ++i) Input::FingerDown(i, {static_cast<float>(i), 0});
    EXPECT_EQ(Frame().size(), 8u);
    // The count can exceed the slots in use, so it is no bound for walking through inputs.
    EXPECT_EQ(InputSystems::inputsCount, 10);
}

TEST_F(InputHub, PinchMeasuresClosingFingersAgainstTheStartDistance) {
    Input::FingerDown(1, {0, 0});
    Input::FingerDown(2, {100, 0});
    Frame();
    EXPECT_EQ(InputSystems::zoomingScale, 100.0f);
    Input::FingerMove(2, {80, 0});
    Frame();
    // Closing gives a positive share of the start distance: (100 - 80) / 100 = 0.2.
    EXPECT_FLOAT_EQ(InputSystems::zoomDelta, 0.2f);
}

TEST_F(InputHub, PinchWithFingersOnOneSpotDoesNotDivideByZero) {
    Input::FingerDown(1, {10, 10});
    Input::FingerDown(2, {10, 10});
    Frame();
    EXPECT_EQ(InputSystems::zoomingScale, 0.0f);
    // A 0 / 0 here would give NaN, which equals nothing and would fail this check.
    EXPECT_EQ(InputSystems::zoomDelta, 0.0f);
}

} // namespace
