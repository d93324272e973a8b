// The debug screen of the shipped main scene, driven headless through the input snapshot as a player's
// keys, mouse and fingers would: D and the four-finger gesture switch it, the overlay's buttons step
// through the option pages and work them (pools, the cell viewer, the heat lines), the console and both
// frame-rate readouts show what happened, and a closed screen leaves nothing on the frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/CLog.h"
#include "core/CanvasFPS.h"
#include "core/DebugOptionsGUI.h"
#include "core/Global.h"
#include "data/TileDatabase.h"
#include "data/TileLevelFile.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/device/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "puzzle/CellViewer.h"
#include "puzzle/HeatLevelView.h"
#include "puzzle/TileCell.h"
#include "puzzle/TileLevel.h"
#include "tests/game/ScreenChecks.h"
#include "tests/support/PlayerScreens.h"

namespace {

using engine::DebugGui;
using engine::Input;

class DebugScreenTest : public gametest::PlayerScreens {
protected:
    engine::GameObject* Screen() const { return Find("Debug/DebugScreen"); }
    bool Open() const { return Screen() && Screen()->activeSelf(); }

    // A mouse click on the overlay's widget with that text, as the last frame showed it.
    bool Click(const std::string& text) {
        engine::Rect r;
        if (!DebugGui::FindWidget(text, r)) return false;
        const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        Input::MouseMove(at);
        Frame();
        Input::MouseButton(0, true);
        Frame();
        Input::MouseButton(0, false);
        Frame(); // the click lands here, in the overlay after the frame's updates
        Frame(); // and shows in the next frame
        return true;
    }
    std::string Console() const {
        const engine::GameObject* log = Find("Debug/DebugScreen/Canvas/Safe/Console/Log");
        return log ? log->GetComponent<engine::Text>()->text : "";
    }
};

TEST_F(DebugScreenTest, TheKeyOpensTheOverlayWhosePagesAreClickedThroughAndClosesWithoutATrace) {
    ASSERT_TRUE(loaded) << Errors();
    ASSERT_TRUE(ReachTitle());
    EXPECT_FALSE(Open());
    EXPECT_FALSE(DebugGui::HasContent());

    PressKey("d");
    ASSERT_TRUE(Open());
    EXPECT_TRUE(DebugGui::HasContent());
    engine::Rect r;
    ASSERT_TRUE(DebugGui::FindWidget("SLOW", r));
    ASSERT_TRUE(DebugGui::FindWidget("TIME: 1", r));
    ASSERT_TRUE(DebugGui::FindWidget("O:", r));

    ASSERT_TRUE(Click("O:"));
    EXPECT_EQ(Global::optionsIndex, 1);
    ASSERT_TRUE(DebugGui::FindWidget("Pools", r)) << "page 1 is the pools' page";
    ASSERT_TRUE(Click("Get Ember"));
    EXPECT_NE(Console().find("Pool gave Ember_3"), std::string::npos) << Console();
    EXPECT_TRUE(DebugGui::FindWidget("Ember: 3 waiting, 1 out", r));
    ASSERT_TRUE(Click("Return Ember"));
    EXPECT_TRUE(DebugGui::FindWidget("Ember: 4 waiting, 0 out", r));
    ASSERT_TRUE(Click("Draw"));
    EXPECT_NE(Console().find("Seeded draw: "), std::string::npos);

    ASSERT_TRUE(Click("O:1"));
    EXPECT_FALSE(DebugGui::FindWidget("Pools", r));
    const int pages = static_cast<int>(Find("Debug/DebugScreen")->GetComponent<DebugOptionsGUI>()->PageCount());
    for (int page = 2; page <= pages; ++page) ASSERT_TRUE(Click("O:" + std::to_string(page))) << page;
    EXPECT_EQ(Global::optionsIndex, 0) << "the last page steps back to none";

    ASSERT_TRUE(Click("TIME: 1"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.000001f);
    ASSERT_TRUE(Click("TIME: 1e-06"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    PressKey("d");
    EXPECT_FALSE(Open());
    EXPECT_FALSE(DebugGui::HasContent());
    EXPECT_TRUE(DebugGui::Draws().Batches().empty()) << "a closed overlay draws nothing";
    EXPECT_FALSE(DebugGui::FindWidget("SLOW", r));
    EXPECT_EQ(Errors(), "");
}

TEST_F(DebugScreenTest, EightTapsOfAFourthFingerWhileThreeAreHeldSwitchTheScreen) {
    ASSERT_TRUE(loaded) << Errors();
    ASSERT_TRUE(ReachTitle());
    for (std::int64_t f = 10; f < 13; ++f) Input::FingerDown(f, {50.0f + 40 * static_cast<float>(f), 500});
    Frame();
    auto tapFourth = [&] {
        Input::FingerDown(20, {400, 300});
        Frame();
        Input::FingerUp(20, {400, 300});
        Frame();
    };
    for (int tap = 1; tap <= 7; ++tap) tapFourth();
    EXPECT_FALSE(Open()) << "seven taps are not enough";
    tapFourth();
    EXPECT_TRUE(Open()) << "the eighth switches it";
    tapFourth();
    EXPECT_FALSE(Open()) << "while the three stay down, each further tap switches again";
    for (std::int64_t f = 10; f < 13; ++f) Input::FingerUp(f, {0, 0});
    Frame(2);
    tapFourth();
    EXPECT_FALSE(Open()) << "lifting the fingers while it is off starts the count again";
}

TEST_F(DebugScreenTest, BothFrameRateReadoutsShowTheRateOfTheFrameTime) {
    ASSERT_TRUE(loaded) << Errors();
    ASSERT_TRUE(ReachTitle());
    PressKey("d");
    ASSERT_TRUE(Open());
    Frame(40); // past a whole half second since it opened
    const auto* readout = Find("Debug/DebugScreen/Canvas/Safe/FrameRate")->GetComponent<CanvasFPS>();
    EXPECT_EQ(readout->fpsText, "60.00 FPS");
    EXPECT_EQ(readout->fpsColor, engine::Color::White());
    EXPECT_EQ(Find("Debug/DebugScreen/Canvas/Safe/FrameRate")->GetComponent<engine::Text>()->text, "60.00 FPS");
    engine::Rect r;
    EXPECT_TRUE(DebugGui::FindWidget("60.00 FPS", r)) << "the GUI readout";
}

TEST_F(DebugScreenTest, AnOpenOverlayDrawsEveryFrameAndAClosedOneLetsStillFramesBeSkipped) {
    ASSERT_TRUE(loaded) << Errors();
    std::unique_ptr<engine::Graphics> graphics = engine::Graphics::Create(engine::Graphics::BE_NULL);
    EngineModules::PlugRendering(*app, *graphics);
    ASSERT_TRUE(ReachTitle());
    Frame(30);
    int drawn = app->FramesDrawn();
    Frame(10);
    ASSERT_EQ(app->FramesDrawn(), drawn) << "the settled title is a still frame";

    PressKey("d");
    Frame(2); // its windows show from their second frame
    drawn = app->FramesDrawn();
    Frame(10);
    EXPECT_EQ(app->FramesDrawn(), drawn + 10) << "each frame with the overlay open is drawn";

    PressKey("d");
    Frame(2);
    drawn = app->FramesDrawn();
    Frame(10);
    EXPECT_EQ(app->FramesDrawn(), drawn) << "closed, the still title is skipped again";
    app->SetPhase(engine::FramePhase::Render, nullptr);
    app->SetPhase(engine::FramePhase::DebugOverlay, nullptr);
}

TEST_F(DebugScreenTest, TheCellViewerAndTheHeatLinesReadTheRunningLevel) {
    ASSERT_TRUE(loaded) << Errors();
    ASSERT_TRUE(ReachTitle());
    auto* viewer = Find("Debug/DebugScreen/Pages/Cells")->GetComponent<CellViewer>();
    auto* heat = Find("Debug/DebugScreen/Pages/Heat")->GetComponent<HeatLevelView>();
    auto* level = Find("Level")->GetComponent<TileLevel>();
    ASSERT_TRUE(viewer && heat && level);
    EXPECT_EQ(viewer->level.Get(), level) << "the main scene hands the pages its level";
    viewer->cellX = 2;
    viewer->OnValidate();
    EXPECT_EQ(viewer->selectedCell, nullptr) << "no running level, no cell";

    // A candle burning beside grass: its heat reaches the cells around it.
    TileDatabase db;
    ASSERT_TRUE(TileDatabase::Load("tiles/TileDatabase.json", db));
    auto def = std::make_shared<TileLevelDef>();
    ASSERT_TRUE(TileLevelFile::Load("levels/mechanics/TL__Burn.txt", db, *def));
    level->CreateLevel(def);
    Frame(3);

    viewer->cellX = 99;
    viewer->cellY = 5;
    viewer->cellZ = -3;
    viewer->OnValidate();
    EXPECT_EQ(viewer->cellX, level->width() - 1);
    EXPECT_EQ(viewer->cellY, 0);
    EXPECT_EQ(viewer->cellZ, 0);
    EXPECT_EQ(viewer->selectedCell, level->GetTileCell({static_cast<float>(level->width() - 1), 0, 0}));

    // The heat page's option, clicked on the overlay, shows one line per heated base cell.
    PressKey("d");
    const int pages = Find("Debug/DebugScreen")->GetComponent<DebugOptionsGUI>()->PageCount();
    ASSERT_EQ(pages, 4);
    Global::optionsIndex = 4;
    Frame(2);
    ASSERT_TRUE(Click("Heat lines: off"));
    EXPECT_TRUE(heat->showHeatLevels);
    int heated = 0;
    for (int x = 0; x < level->width(); ++x)
        heated += level->GetTileCell({static_cast<float>(x), 0, 0})->cellHeatLevel != 0;
    ASSERT_GT(heated, 0) << "the candle heats its neighbours";
    EXPECT_EQ(heat->VisibleLines(), heated);
    const engine::LineRenderer* first = heat->Lines().front().Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->startColor, level->darkRed);
    EXPECT_GT(first->GetPosition(1).y, first->GetPosition(0).y) << "an upright line";
    EXPECT_EQ(first->GetPosition(1).x, first->GetPosition(0).x);

    ASSERT_TRUE(Click("Heat lines: on"));
    EXPECT_EQ(heat->VisibleLines(), 0);
    ASSERT_TRUE(Global::optionsIndex == 4 && Click("O:4"));
    EXPECT_EQ(Global::optionsIndex, 0);
    Global::optionsIndex = 3;
    Frame(2);
    engine::Rect r;
    EXPECT_TRUE(DebugGui::FindWidget("Cell viewer", r));
    EXPECT_EQ(Errors(), "");
}

// The debug screen as a developer sees it at each screen size, on every option page over a running level:
// no overlay window, console or frame-rate readout lies over a cheat button. With KINDLING_SCREENSHOT_DIR
// set, each page is saved as DebugScreen-Page<n><size>.png.
class DebugScreenLayout : public DebugScreenTest, public ::testing::WithParamInterface<gametest::ScreenSize> {
protected:
    void BeforeLoad() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }

    static std::string Describe(const engine::Rect& r) {
        char text[80];
        std::snprintf(text, sizeof text, "(%.0f, %.0f) %.0fx%.0f", r.x, r.y, r.width, r.height);
        return text;
    }
    engine::Rect Box(const std::string& path) const {
        const engine::GameObject* obj = Find(path);
        return obj ? engine::UIRect::WorldBox(*obj->transform()) : engine::Rect{};
    }
};

TEST_P(DebugScreenLayout, NoOverlayWindowConsoleOrReadoutCoversACheatButtonOnAnyPage) {
    ASSERT_TRUE(loaded) << Errors();
    // A running level fills the cell viewer's page; the tap that started it leaves a selection on the
    // time-scale window, which widens it.
    ASSERT_TRUE(PlayFirstLevel());
    PressKey("d");
    ASSERT_TRUE(Open());
    Frame(40); // both frame-rate readouts show after their first half second
    // The cheat buttons keep apart and on the screen; they take pointers, so they keep off the level's own
    // buttons too.
    for (const std::string& fault : gametest::PressableLayoutFaults(GetParam().width, GetParam().height))
        ADD_FAILURE() << fault;
    const int pages = Screen()->GetComponent<DebugOptionsGUI>()->PageCount();
    const char* cheats[] = {"Levels", "Cheat", "Finish", "Rate", "UnlockAll"};
    const std::string row = "Debug/DebugScreen/Cheats/Safe/";
    for (int page = 0; page <= pages; ++page) {
        Global::optionsIndex = page;
        Frame(3); // a new window shows from its second frame
        ASSERT_GE(DebugGui::WindowCount(), 2u) << "the time-scale window and the frame-rate label";
        std::vector<std::pair<std::string, engine::Rect>> seen = {
            {"the console", Box("Debug/DebugScreen/Canvas/Safe/Console")},
            {"the canvas frame rate", Box("Debug/DebugScreen/Canvas/Safe/FrameRate")}};
        for (std::size_t i = 0; i < DebugGui::WindowCount(); ++i)
            seen.emplace_back("overlay window " + std::to_string(i), DebugGui::WindowRect(i));
        for (const char* name : cheats) {
            const engine::Rect button = Box(row + name);
            ASSERT_GT(button.width, 0) << name;
            for (const auto& [what, rect] : seen)
                EXPECT_FALSE(rect.Overlaps(button)) << "page " << page << ": " << what << " " << Describe(rect)
                                                    << " covers " << name << " " << Describe(button);
        }
        ASSERT_NO_FATAL_FAILURE(Shot("DebugScreen-Page" + std::to_string(page) + GetParam().name));
    }
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(MainScene, DebugScreenLayout, ::testing::ValuesIn(gametest::kScreenSizes),
                         [](const auto& info) { return std::string(info.param.name); });

// Under a notch and a bar, the debug screen's readouts and buttons keep to the rest of the screen.
class DebugScreenUnderANotch : public DebugScreenTest, public ::testing::WithParamInterface<gametest::ScreenSize> {
protected:
    void BeforeLoad() override {
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        const gametest::Insets notch = gametest::NotchFor(GetParam());
        engine::Screen::SetSafeAreaInsets(notch.left, notch.top, notch.right, notch.bottom);
    }
};

TEST_P(DebugScreenUnderANotch, KeepsItsReadoutsAndButtonsInTheSafeArea) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(PlayFirstLevel());
    PressKey("d");
    ASSERT_TRUE(Open());
    Frame(40); // both frame-rate readouts show after their first half second
    const engine::Rect safe = engine::Screen::SafeArea();
    for (const std::string& fault : gametest::InsetFaults(safe)) ADD_FAILURE() << fault;
    // The overlay's windows too: its buttons and labels.
    ASSERT_GE(DebugGui::WindowCount(), 2u);
    for (std::size_t i = 0; i < DebugGui::WindowCount(); ++i) {
        const engine::Rect r = DebugGui::WindowRect(i);
        EXPECT_TRUE(r.XMin() >= safe.XMin() - 0.5f && r.YMax() <= safe.YMax() + 0.5f)
            << "overlay window " << i << " reaches into the insets at x " << r.XMin() << ", top " << r.YMax();
    }
    ASSERT_NO_FATAL_FAILURE(Shot("DebugScreen-Notch" + std::string(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(MainScene, DebugScreenUnderANotch, ::testing::ValuesIn(gametest::kScreenSizes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
