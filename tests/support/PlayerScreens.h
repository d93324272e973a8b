#pragma once
// The shipped main scene reached the way a player reaches each of its screens, from a fresh data folder:
// taps on what the screen shows, and the state changes that play itself would make where a test cannot
// play its way there quickly (a lost or won level). Every way in leaves the screen settled. With
// KINDLING_SCREENSHOT_DIR set, Shot draws the frame on the offscreen GLES driver and saves it there.
#include <memory>
#include <string>
#include <vector>

#include "data/TileDef.h"
#include "engine/anim/Animator.h"
#include "engine/base/Rect.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "game/GameControls.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "tests/support/GlDriversStay.h"
#include "tests/support/MainSceneGame.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/SaveFrame.h"

namespace gametest {

inline constexpr const char* kDeveloperFrame = "Canvas/LevelSelector/LevelList/Viewport/Content";
inline constexpr const char* kDebugButtons = "Debug/DebugScreen/Cheats/Safe";

// The screens the layout checks run at: a phone upright, a 4:3 tablet, a 16:9 screen on its side and a wide,
// low desktop window.
struct ScreenSize {
    const char* name;
    int width, height;
};
inline constexpr ScreenSize kScreenSizes[] = {
    {"Portrait", 540, 960}, {"Landscape", 1024, 768}, {"WideLandscape", 960, 540}, {"Wide", 2000, 600}};

// Pixels kept clear at each edge of a notched screen: an 80 px notch at the top of a phone held upright with
// a bar at the bottom, or at the left and right of one on its side with a bar below.
struct Insets {
    const char* name;
    float left, top, right, bottom;
};
inline Insets NotchFor(const ScreenSize& s) {
    return s.width < s.height ? Insets{"Notch", 0, 80, 0, 40} : Insets{"Notch", 80, 0, 80, 30};
}

class PlayerScreens : public MainSceneGame {
protected:
    void TearDown() override {
        graphics.reset();
        window.reset();
        MainSceneGame::TearDown();
    }
    // The frame as drawn, saved as <name>.png when screenshots are asked for; without an offscreen display
    // the test goes on unseen.
    void Shot(const std::string& name) {
        if (!uitest::ScreenshotsWanted()) return;
        const int w = engine::Screen::Width(), h = engine::Screen::Height();
        if (!graphics || windowWidth != w || windowHeight != h) {
            graphics.reset();
            window.reset();
            if (!rendertest::OpenOffscreen(w, h, window, graphics).empty()) return;
            windowWidth = w;
            windowHeight = h;
        }
        std::vector<engine::Color32> pixels;
        // As the game draws its frame: the debug overlay on top (nothing while it is closed).
        graphics->BuildFrame(app->world());
        graphics->DrawFrame(&engine::DebugGui::Draws());
        ASSERT_TRUE(graphics->ReadPixels(nullptr, 0, 0, w, h, pixels));
        EXPECT_TRUE(uitest::SaveFrame(pixels, w, h, name)) << name;
    }

    // No transition, no screen animating, then long enough for the buttons' own clips.
    bool Settle(int frames = 45) {
        if (!RunUntil([&] { return !screens->IsTransitioning() && !ScreenManager::IsCurrentScreenAnimating(); }, 240))
            return false;
        Frame(frames);
        return true;
    }
    std::string CampaignButton(int level) const {
        return std::string(kCampaignFrame) + "/LevelButton(" + std::to_string(level) + ")";
    }
    // Taps the button only when it takes presses, as a player's finger would find it.
    bool Press(engine::GameObject* obj) {
        engine::Button* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        return button && button->IsInteractable() && Tap(obj);
    }
    bool Press(const std::string& path) { return Press(Find(path)); }
    bool Pressable(const std::string& path) const {
        engine::GameObject* obj = Find(path);
        engine::Button* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        return button && button->IsInteractable();
    }
    // A list's button by its place in the list (the developer list's buttons share one name).
    engine::GameObject* ListButton(const std::string& frame, int index) const {
        engine::GameObject* parent = Find(frame);
        if (!parent || index >= parent->transform()->childCount()) return nullptr;
        return parent->transform()->GetChild(index)->gameObject();
    }

    bool OpenCampaign() { return ReachTitle() && Press("Canvas/TitleScreen/PlayButton") && Settle(); }
    // The developer's list is reached from the debug screen (key D), which closes again once it is open.
    bool OpenDeveloperList() {
        if (!ReachTitle() || !PressOnDebugScreen("Levels")) return false;
        ToggleDebugScreen();
        return Settle();
    }
    // A key pressed for a frame and let go.
    void PressKey(const char* key) {
        engine::Input::Key(key, true);
        Frame();
        engine::Input::Key(key, false);
        Frame();
    }
    void ToggleDebugScreen() { PressKey("d"); }
    // One of the debug screen's own buttons, opening the screen first when it is closed.
    bool PressOnDebugScreen(const std::string& button) {
        engine::GameObject* row = Find(kDebugButtons);
        if (!row || !row->activeInHierarchy()) ToggleDebugScreen();
        return Press(std::string(kDebugButtons) + "/" + button) && Settle(10);
    }
    // A campaign button waits until the list has scrolled it into view.
    bool StartLevel(engine::GameObject* button, bool campaign = true) {
        if ((campaign && !ScrolledIntoView(button)) || !Press(button)) return false;
        return RunUntil([&] { return gm->state == eState::ES_PLAYING; }, 600) && Settle(20);
    }
    bool PlayFirstLevel() { return OpenCampaign() && StartLevel(Find(CampaignButton(1))); }
    bool Pause() { return Press("GameFlow/Canvas/InGameUIMain/Pause") && Settle(20); }
    bool AskToSkip() { return Pause() && Press("GameFlow/Canvas/PauseMenu/Buttons/Skip") && Settle(20); }
    bool Skip() { return AskToSkip() && Press("GameFlow/Canvas/SkipConfirm/Panel/Yes") && Settle(20); }
    // The result screens as the state machine enters them.
    bool Finish(eState result) {
        gm->SetState(result);
        return Settle(30);
    }
    bool ShowSingle(const std::string& name) {
        screens->ShowScreenSingle(name, false, false);
        return Settle(30);
    }
    // The middle of the board cell as drawn, in screen pixels.
    engine::Vector2 CellOnScreen(int x, int z) const {
        engine::Camera* camera = engine::Camera::main();
        engine::GameObject* root = gm->level->tileLevelRoot.Get();
        if (!camera || !root) return {};
        const engine::Vector3 cell(static_cast<float>(x), 0, static_cast<float>(z));
        // A tile object stands on its cell's bottom edge; its picture and collider are centred half a cell up.
        const engine::Vector3 local = Tile::TilePosToLocalPosition(cell) + engine::Vector3(0, 0.5f, 0);
        const engine::Vector3 screen = camera->WorldToScreenPoint(root->transform()->TransformPoint(local));
        return {screen.x, screen.y};
    }
    // The board's cells as drawn, in screen pixels.
    engine::Rect BoardOnScreen() const {
        const TileLevelDef& def = *gm->level->levelDef;
        const engine::Vector2 first = CellOnScreen(0, 0), last = CellOnScreen(def.width - 1, def.depth - 1);
        const float half = (CellOnScreen(1, 0).x - first.x) / 2;
        return {first.x - half, last.y - half, last.x - first.x + 2 * half, first.y - last.y + 2 * half};
    }
    // A press on the cell, a drag of that many inches in the direction over four frames, then the release.
    void Drag(int x, int z, TileDef::eDirection direction, float inches) {
        const engine::Vector2 from = CellOnScreen(x, z);
        const engine::Vector3 d = Tile::DIRECTIONS[static_cast<int>(direction)];
        // Grid z runs down the screen, screen y up it.
        const engine::Vector2 step = engine::Vector2(d.x, -d.z) * (inches * gm->gameControls->dpiScaler / 4);
        engine::Input::FingerDown(kFinger, from);
        Frame();
        engine::Vector2 at = from;
        for (int i = 0; i < 4; ++i) {
            at += step;
            engine::Input::FingerMove(kFinger, at);
            Frame();
        }
        engine::Input::FingerUp(kFinger, at);
        Frame();
    }
    // Nothing on the board changed in the last fixed step and no push has started since.
    bool Quiet() const {
        TileLevel* board = gm->level.Get();
        return board && !board->activelyChanging;
    }

    std::string StateOf(const std::string& button) const {
        engine::GameObject* obj = Find(button);
        engine::Animator* animator = obj ? obj->GetComponent<engine::Animator>() : nullptr;
        return animator ? animator->CurrentStateName() : "<none>";
    }

private:
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    int windowWidth = 0, windowHeight = 0;
};

} // namespace gametest
