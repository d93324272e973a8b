// Showing a screen again, once its texts have been laid out, allocates nothing while it animates in and
// while it stays: its clips, the overlay and the layout and drawing of the canvas reuse what they built.
#include <gtest/gtest.h>

#include "MainSceneWorld.h"
#include "engine/audio/ClipDecodeWorkers.h"
#include "tests/support/AllocationCounter.h"

namespace {

class ScreenAllocation : public uitest::MainScene {};

TEST_F(ScreenAllocation, AScreenShownAgainAnimatesWithoutAllocating) {
    ASSERT_TRUE(loaded);
    app.SetPhase(engine::FramePhase::UiLayout, [] { engine::UILayout::Run(); });
    manager->ShowScreen("InGameUIMain");
    manager->ShowScreenSingle("PauseMenu", false, false);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    for (int i = 0; i < 30; ++i) app.RunFrame(kFrame);
    manager->HideScreenSingle("PauseMenu", false, false);
    ASSERT_TRUE(RunUntil([&] { return !manager->IsScreenActive("PauseMenu"); }));

    manager->ShowScreenSingle("PauseMenu", true, false);
    app.RunFrame(kFrame);
    // The count is the whole process's: the sound bank's decodes, on their own threads, are not the frame's.
    engine::ClipDecodeWorkers::WaitForAll();
    const long before = AllocationCount();
    for (int i = 0; i < 60; ++i) app.RunFrame(kFrame); // the whole "Show" clip and a while after
    EXPECT_EQ(AllocationCount() - before, 0);
}

} // namespace
