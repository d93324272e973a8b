/*
 * Pushes raw finger, mouse and key events into Input and checks what a frame then reports. Each
 * test follows the same path: events first, then BeginFrame, which turns them into the state of
 * one frame, then the getters. What a getter returns therefore depends on how many BeginFrame
 * calls lie between the event and the read.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

#include "engine/base/EngineState.h"

using namespace engine;

namespace {
struct InputFixture : ::testing::Test {
    EngineState engine; // the input of this test alone
};
} // namespace

using InputTouches = InputFixture;

// An index into GetTouch is not a finger id. Once 1001 has lifted, index 0 holds id 1 and index 1
// holds id 0, so code that follows one finger has to compare fingerId.
TEST_F(InputTouches, FingerIdsAreSmallAndTheLowestFreeIsReused) {
    Input::FingerDown(1001, {10, 10});
    Input::FingerDown(2002, {20, 20});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Input::FingerUp(1001, {10, 10});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "an ended touch stays for its last frame";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    Input::FingerDown(3003, {30, 30});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "the lifted finger is gone, the later one moved up";
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "id 0 was free again";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

// A tap shorter than a frame is spread over two frames, down in the first and up in the second, so
// code that polls once a frame sees both.
TEST_F(InputTouches, PressAndReleaseInOneFrameAreBothDelivered) {
    Input::FingerDown(7, {5, 5});
    Input::FingerUp(7, {6, 6});
    Input::MouseButton(0, true);
    Input::MouseButton(0, false);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTouches, MovesCarryTheirDeltaAndFocusLossCancelsEverything) {
    Input::FingerDown(1, {0, 0});
    Input::MouseButton(0, true);
    Input::Key("d", true);
    Input::BeginFrame();
    Input::FingerMove(1, {3, 4});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 4));
    // No release is sent for the finger, the button or the key; losing focus has to end all three
    // by itself.
    Input::FocusLost();
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKey("d"));
    EXPECT_TRUE(Input::GetKeyUp("d"));
}

TEST_F(InputTouches, MouseAxesAreTheMovementSinceThePreviousFrame) {
    Input::MouseMove({100, 100});
    Input::BeginFrame();
    Input::MouseMove({130, 80});
    Input::MouseMove({150, 90});
    Input::BeginFrame();
    // Both moves of the frame count together: 150 - 100 = 50 across and 90 - 100 = -10 in y.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 50 * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -10 * Input::kMouseAxisPerPixel);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a mouse that stands still moves no axis";
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Z"), 0.0f);
}
