// The main scene's screens as the GLES back end draws them on SDL's offscreen driver, read back pixel by
// pixel: the title's text stands out of its panel and nothing else lies on the empty panel; the level list
// draws its buttons inside its viewport and clips them at its edges. With KINDLING_SCREENSHOT_DIR set, each
// frame is also written there as a PNG to look at.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainSceneWorld.h"
#include "core/Global.h"
#include "data/TileDatabase.h"
#include "data/TileLevelFile.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "game/LevelManager.h"
#include "puzzle/HeatLevelView.h"
#include "puzzle/TileLevel.h"
#include "tests/support/GlDriversStay.h"
#include "tests/support/MainSceneGame.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/SaveFrame.h"

using engine::Color32;

namespace {

// A screen rectangle in whole pixels, [x0, x1) by [y0, y1), rows from the bottom.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    PixelBox Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

// The pixels a rectangle covers, from its world corners (screen pixels under the overlay canvas).
PixelBox BoxOf(const engine::Transform& t) {
    engine::Vector3 c[4];
    engine::UIRect::GetWorldCorners(t, c);
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (const engine::Vector3& p : c) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return {static_cast<int>(std::ceil(xMin)), static_cast<int>(std::ceil(yMin)), static_cast<int>(std::floor(xMax)),
            static_cast<int>(std::floor(yMax))};
}

// The largest difference over the three colour channels.
int Distance(Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

class ScreensOnScreen : public uitest::MainScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(loaded);
        if (std::string why = rendertest::OpenOffscreen(540, 960, window, graphics); !why.empty()) GTEST_SKIP() << why;
        ASSERT_EQ(engine::Screen::Width(), 540);
        ASSERT_EQ(engine::Screen::Height(), 960);
        // The game's own layout phase, so every frame ends with the draw list the renderer shows.
        app.SetPhase(engine::FramePhase::UiLayout, [] { engine::UILayout::Run(); });
    }
    void TearDown() override {
        graphics.reset();
        window.reset();
    }

    // Shows a main screen without the overlay and runs frames until its show clip has ended.
    engine::GameObject* Show(const std::string& name) {
        manager->ShowScreen(name, false, 0);
        EXPECT_TRUE(RunUntil([&] { return Settled(); })) << name << " was still animating";
        app.RunFrame(kFrame);
        return manager->GetScreen(name);
    }

    // Draws the frame the last layout pass listed and reads the whole screen back; saved as name.png when
    // KINDLING_SCREENSHOT_DIR names a folder.
    void Capture(const std::string& name) {
        // As the game draws its frame: the debug overlay on top (nothing while it is closed).
        graphics->BuildFrame(app.world());
        graphics->DrawFrame(&engine::DebugGui::Draws());
        width = engine::Screen::Width();
        height = engine::Screen::Height();
        ASSERT_TRUE(graphics->ReadPixels(nullptr, 0, 0, width, height, pixels));
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
        EXPECT_TRUE(uitest::SaveFrame(pixels, width, height, name)) << name;
    }

    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    // Of the box's pixels on screen, the share within tolerance of colour (near) or farther than it (far).
    double Share(const PixelBox& box, Color32 colour, int tolerance, bool near) const {
        int total = 0, hits = 0;
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, height); ++y)
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, width); ++x) {
                ++total;
                if ((Distance(At(x, y), colour) <= tolerance) == near) ++hits;
            }
        return total ? static_cast<double>(hits) / total : 0;
    }

    static Color32 ColourOf(const engine::GameObject* obj) {
        return Color32::From(obj->GetComponent<engine::Graphic>()->DrawColor());
    }
    static engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    std::vector<Color32> pixels;
    int width = 0, height = 0;
};

TEST_F(ScreensOnScreen, TheTitleShowsItsTextOnItsPanel) {
    engine::GameObject* screen = Show("TitleScreen");
    ASSERT_NE(screen, nullptr);
    engine::GameObject* title = Child(screen, "Title");
    engine::GameObject* background = Child(screen, "Background");
    ASSERT_TRUE(title && background);
    ASSERT_NO_FATAL_FAILURE(Capture("TitleScreen"));
    const Color32 panel = ColourOf(background);
    const Color32 ink = ColourOf(title);
    ASSERT_GT(Distance(panel, ink), 100) << "the test needs text that stands out of its panel";

    // Glyphs, not a block of colour: a fair share of the label's box is the text's colour, most is panel.
    const PixelBox label = BoxOf(*title->transform());
    ASSERT_GT(label.x1 - label.x0, 50);
    ASSERT_GT(label.y1 - label.y0, 20);
    EXPECT_GT(Share(label, panel, 60, false), 0.03) << "the title's text is missing";
    EXPECT_GT(Share(label, ink, 8, true), 0.01) << "no pixel of the title has the text's colour";
    EXPECT_GT(Share(label, panel, 2, true), 0.4) << "the title fills its box instead of drawing letters";

    // Away from every graphic the screen lists, only the panel shows.
    std::vector<PixelBox> drawn;
    for (const engine::UILayout::Entry& e : engine::UILayout::Entries())
        if (e.visible && e.graphic->gameObject() != background)
            drawn.push_back(BoxOf(*e.graphic->transform()).Grown(2));
    int empty = 0, wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (std::any_of(drawn.begin(), drawn.end(), [&](const PixelBox& b) { return b.Contains(x, y); })) continue;
            ++empty;
            if (Distance(At(x, y), panel) > 2) ++wrong;
        }
    EXPECT_GT(empty, width * height / 4);
    EXPECT_EQ(wrong, 0) << "pixels off the panel's colour where nothing is drawn";
}

TEST_F(ScreensOnScreen, TheLevelListDrawsItsButtonsInsideItsViewportOnly) {
    engine::GameObject* screen = manager->GetScreen("MasterLevelSelector");
    ASSERT_NE(screen, nullptr);
    engine::GameObject* viewport = Child(screen, "LevelList/Viewport");
    engine::GameObject* content = Child(screen, "LevelList/Viewport/Content");
    engine::GameObject* background = Child(manager->GetScreen("MasterLevelSelectorBG"), "Background");
    ASSERT_TRUE(viewport && content && background);
    // The campaign's own buttons, more than the viewport holds, built by the game's list.
    ASSERT_NE(LevelManager::sInst, nullptr);
    LevelManager::sInst->GenerateMasterListDisplay();
    std::vector<engine::GameObject*> buttons;
    for (engine::Transform* child : content->transform()->children()) buttons.push_back(child->gameObject());
    ASSERT_GT(buttons.size(), 10u);
    manager->ShowScreenSingle("MasterLevelSelectorBG", false, true);
    ASSERT_EQ(Show("MasterLevelSelector"), screen);

    // Scrolled so that the first button's middle sits on the viewport's top edge: buttons then cross
    // both edges of the view, and whatever of them lies outside must be clipped away.
    PixelBox view = BoxOf(*viewport->transform());
    const PixelBox first = BoxOf(*buttons.front()->transform());
    engine::Transform& list = *content->transform();
    const float scale = list.lossyScale().y; // pixels per content unit
    ASSERT_GT(scale, 0);
    ASSERT_TRUE(list.rect());
    const engine::Vector2 at = list.rect()->anchoredPosition;
    engine::UIRect::SetAnchoredPosition(list, {at.x, at.y + (view.y1 - (first.y0 + first.y1) / 2.0f) / scale});
    app.RunFrame(kFrame);
    view = BoxOf(*viewport->transform());
    ASSERT_NO_FATAL_FAILURE(Capture("MasterLevelSelector"));

    const Color32 panel = ColourOf(background);
    const Color32 face = ColourOf(buttons.front());
    // Where a button crosses each edge: its columns, and its part outside the view (at least a few rows).
    auto crossing = [&](bool top) -> PixelBox {
        for (engine::GameObject* b : buttons) {
            const PixelBox box = BoxOf(*b->transform());
            if (top && box.y0 < view.y1 - 4 && box.y1 > view.y1 + 4)
                return {box.x0 + 4, view.y1, box.x1 - 4, view.y1 + 4};
            if (!top && box.y0 < view.y0 - 4 && box.y1 > view.y0 + 4)
                return {box.x0 + 4, view.y0 - 4, box.x1 - 4, view.y0};
        }
        return {};
    };
    const PixelBox above = crossing(true), below = crossing(false);
    ASSERT_GT(above.x1, above.x0) << "no button crosses the viewport's top edge";
    ASSERT_GT(below.x1, below.x0) << "no button crosses the viewport's bottom edge";

    // Inside the view: the buttons' faces, right up to the edges.
    EXPECT_GT(Share(view, face, 8, true), 0.1) << "the list's buttons are not drawn";
    EXPECT_GT(Share({above.x0, view.y1 - 4, above.x1, view.y1}, face, 8, true), 0.8) << "the top button stops short";
    EXPECT_GT(Share({below.x0, view.y0, below.x1, view.y0 + 4}, face, 8, true), 0.8) << "the bottom button stops short";
    EXPECT_LT(Share(view, panel, 2, true), 0.05) << "the list's backing is not drawn over the panel";
    // Outside it, only the panel.
    EXPECT_EQ(Share(above, panel, 2, false), 0) << "a button is drawn above the viewport";
    EXPECT_EQ(Share(below, panel, 2, false), 0) << "a button is drawn below the viewport";
}

TEST_F(ScreensOnScreen, TheDebugOverlayDrawsOverTheFrameAndLeavesNoTraceWhenClosed) {
    ASSERT_NE(Show("TitleScreen"), nullptr);
    app.SetPhase(engine::FramePhase::DebugOverlay, [] { engine::DebugGui::Frame(); });
    ASSERT_NO_FATAL_FAILURE(Capture("TitleScreen"));
    const std::vector<Color32> before = pixels;

    engine::GameObject* debug = Child(engine::GameObject::Find("Debug"), "DebugScreen");
    ASSERT_NE(debug, nullptr);
    debug->SetActive(true);
    for (int i = 0; i < 40; ++i) app.RunFrame(kFrame); // the readouts' first half second
    ASSERT_NO_FATAL_FAILURE(Capture("DebugScreen"));
    // The overlay's button and the canvas's readout are drawn over the title.
    engine::Rect slow;
    ASSERT_TRUE(engine::DebugGui::FindWidget("SLOW", slow));
    const PixelBox button{static_cast<int>(slow.x), static_cast<int>(slow.y), static_cast<int>(slow.XMax()),
                          static_cast<int>(slow.YMax())};
    int changed = 0, total = 0;
    for (int y = button.y0; y < button.y1; ++y)
        for (int x = button.x0; x < button.x1; ++x, ++total)
            changed += Distance(At(x, y), before[static_cast<std::size_t>(y * width + x)]) > 8;
    EXPECT_GT(total, 100);
    EXPECT_GT(changed, total / 2) << "the overlay's SLOW button is not drawn";
    const PixelBox readout = BoxOf(*Child(debug, "Canvas/Safe/FrameRate")->transform());
    EXPECT_GT(Share(readout, Color32{255, 255, 255, 255}, 8, true), 0.01) << "no white 60.00 FPS on the canvas";

    debug->SetActive(false);
    app.RunFrame(kFrame);
    ASSERT_NO_FATAL_FAILURE(Capture("DebugScreenClosed"));
    int differ = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) differ += Distance(pixels[i], before[i]) > 0;
    EXPECT_EQ(differ, 0) << "the closed overlay left pixels behind";
    app.SetPhase(engine::FramePhase::DebugOverlay, nullptr);
}

TEST_F(ScreensOnScreen, TheHeatLinesStandOnTheBoardInDarkRed) {
    TileDatabase db;
    ASSERT_TRUE(TileDatabase::Load("tiles/TileDatabase.json", db));
    auto def = std::make_shared<TileLevelDef>();
    ASSERT_TRUE(TileLevelFile::Load("levels/mechanics/TL__Burn.txt", db, *def));
    auto* level = engine::GameObject::Find("Level")->GetComponent<TileLevel>();
    ASSERT_NE(level, nullptr);
    level->CreateLevel(def);
    engine::GameObject* debug = Child(engine::GameObject::Find("Debug"), "DebugScreen");
    ASSERT_NE(debug, nullptr);
    debug->SetActive(true);
    app.SetPhase(engine::FramePhase::DebugOverlay, [] { engine::DebugGui::Frame(); });
    Global::optionsIndex = 4;
    Child(debug, "Pages/Heat")->GetComponent<HeatLevelView>()->showHeatLevels = true;
    for (int i = 0; i < 30; ++i) app.RunFrame(kFrame);
    ASSERT_NO_FATAL_FAILURE(Capture("HeatLines"));
    const Color32 darkRed = Color32::From(level->darkRed);
    EXPECT_GT(Share({0, 0, width, height}, darkRed, 24, true), 0.0005) << "no heat line in dark red on the board";
    Global::optionsIndex = 0;
    app.SetPhase(engine::FramePhase::DebugOverlay, nullptr);
}

// The paging and layout galleries drawn as they ship, once their glides and travellers have come to rest:
// every exhibit inside the screen; the pager's middle shows its cell, not the empty view behind it.
class GalleryOnScreen : public gametest::MainSceneGame, public ::testing::WithParamInterface<const char*> {
protected:
    const char* SceneName() const override { return GetParam(); }
};

TEST_P(GalleryOnScreen, DrawsEveryExhibitInsideTheScreen) {
    ASSERT_TRUE(loaded);
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    if (std::string why = rendertest::OpenOffscreen(540, 960, window, graphics); !why.empty()) GTEST_SKIP() << why;
    Frame(240);
    graphics->BuildFrame(app->world());
    graphics->DrawFrame(nullptr);
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    std::vector<Color32> pixels;
    ASSERT_TRUE(graphics->ReadPixels(nullptr, 0, 0, width, height, pixels));
    EXPECT_TRUE(uitest::SaveFrame(pixels, width, height, GetParam()));
    const bool paging = std::string(GetParam()) == "PagingGallery";
    if (paging) {
        const engine::Vector2 middle = engine::UIRect::WorldBox(*Find("Canvas/Gallery/Pager")->transform()).Center();
        const Color32 at =
            pixels[static_cast<std::size_t>(static_cast<int>(middle.y) * width + static_cast<int>(middle.x))];
        EXPECT_GT(Distance(at, Color32{31, 23, 18, 255}), 10)
            << "the pager's view shows through where its cell should be";
    }
    const std::vector<std::string> exhibits =
        paging ? std::vector<std::string>{"Gallery/Pager", "Gallery/Strip", "Gallery/Bullets", "Gallery/Stops",
                                          "Gallery/ReplayShow"}
               : std::vector<std::string>{"Tiled", "Fitted", "Fit"};
    for (const std::string& exhibit : exhibits) {
        const engine::Rect box = engine::UIRect::WorldBox(*Find("Canvas/" + exhibit)->transform());
        EXPECT_TRUE(box.XMin() >= 0 && box.YMin() >= 0 && box.XMax() <= width && box.YMax() <= height) << exhibit;
    }
    graphics.reset();
    window.reset();
}

INSTANTIATE_TEST_SUITE_P(Galleries, GalleryOnScreen, ::testing::Values("PagingGallery", "LayoutGallery"));

} // namespace
