// A level drawn by the GLES back end on SDL's offscreen driver, read back pixel by pixel: the items stand at
// their cells, a burning item darkens, and nothing lies outside the camera's view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EffectsWorld.h"
#include "app/LevelView.h"
#include "data/SystemVariables.h"
#include "data/TileDatabase.h"
#include "data/TileLevelDef.h"
#include "effects/BurnController.h"
#include "effects/CameraController.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "tests/support/GlDriversStay.h"

using engine::Color32;
using engine::Vector3;
using eCellType = TileDefCell::eCellType;

namespace {

struct Item {
    const char* def;
    int x, z;
};

// A texel of the picture whose 5 x 5 neighbourhood is one opaque colour, searched outwards from (u, v)
// (pixels from the bottom left), so that filtering and rounding cannot change what lands on screen.
std::optional<std::pair<int, int>> FlatTexel(const engine::Texture& tex, int u, int v, int maxU, int maxV) {
    auto flat = [&](int cu, int cv) {
        const Color32 c = tex.GetPixel(cu, cv);
        if (c.a != 255) return false;
        for (int dv = -2; dv <= 2; ++dv)
            for (int du = -2; du <= 2; ++du) {
                const Color32 n = tex.GetPixel(cu + du, cv + dv);
                if (n.r != c.r || n.g != c.g || n.b != c.b || n.a != c.a) return false;
            }
        return true;
    };
    for (int r = 0; r < 64; ++r)
        for (int dv = -r; dv <= r; ++dv)
            for (int du = -r; du <= r; ++du) {
                const int cu = u + du, cv = v + dv;
                if ((std::abs(du) == r || std::abs(dv) == r) && cu >= 2 && cv >= 2 && cu <= maxU && cv <= maxV &&
                    flat(cu, cv))
                    return std::pair{cu, cv};
            }
    return std::nullopt;
}

void ExpectColour(Color32 actual, int r, int g, int b, int tolerance = 6) {
    EXPECT_NEAR(actual.r, r, tolerance);
    EXPECT_NEAR(actual.g, g, tolerance);
    EXPECT_NEAR(actual.b, b, tolerance);
}

class LevelOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Window::Settings settings;
        settings.offscreen = true;
        window = engine::Window::Create(settings);
        if (!window) GTEST_SKIP() << "no offscreen window with an OpenGL ES 3 context on this machine (see the log)";
        graphics = engine::Graphics::Create(engine::Graphics::BE_GLES, window.get());
        if (!graphics) GTEST_SKIP() << "the GLES renderer could not start on the offscreen context (see the log)";
        ASSERT_TRUE(TileDatabase::Load("tiles/TileDatabase.json", db));
    }
    void TearDown() override {
        graphics.reset();
        window.reset();
    }

    // A grass board of width by depth with the items placed; the window takes the shape first, since the
    // camera is fitted as the level is built.
    TileLevel* Show(int width, int depth, const std::vector<Item>& items, int screenWidth, int screenHeight,
                    bool burning = false) {
        EXPECT_TRUE(window->SetSize(screenWidth, screenHeight));
        auto level = std::make_shared<TileLevelDef>();
        level->assetName = "levels/test_board";
        level->InitialiseTiles(width, depth, 1);
        for (auto& cell : level->tiles) cell[eCellType::C_BASE] = db.Find("tiles/Grass.json");
        for (const Item& item : items) {
            auto def = std::make_shared<TileDef>(*db.Find(item.def));
            def->burningOnStart = burning;
            (*level->CellAt(item.x, 0, item.z))[eCellType::C_ITEM] = def;
        }
        auto sys = std::make_shared<SystemVariables>();
        EXPECT_TRUE(SystemVariables::Load("settings/SystemVariables.json", *sys));
        width_ = width;
        depth_ = depth;
        return LevelView::Show(level, sys);
    }
    engine::Camera& Cam() const { return *CameraController::sInst->mainCamera.Get(); }
    // Where the level puts the centre of cell (x, z) in the world: its root at (0.5 - width/2, depth/2 - 1),
    // the cell at (x, -z) from it, the picture half a cell up from there.
    Vector3 CellCentre(int x, int z) const { return {0.5f - width_ * 0.5f + x, depth_ * 0.5f - 1 - z + 0.5f, 0}; }
    Color32 Pixel(Vector3 world) {
        const Vector3 s = Cam().WorldToScreenPoint(world);
        std::vector<Color32> px;
        EXPECT_TRUE(graphics->ReadPixels(nullptr, static_cast<int>(s.x), static_cast<int>(s.y), 1, 1, px));
        return px.empty() ? Color32() : px[0];
    }
    // The item's flat texel nearest (u, v) of its picture (fractions from the bottom left, limited to the
    // picture's fraction up to maxU, maxV) and where it lies in the world for an item of cell (x, z).
    struct Sample {
        Color32 colour;
        Vector3 world;
    };
    Sample SampleOf(const Tile& tile, int x, int z, float u, float v, float maxU = 1, float maxV = 1) {
        auto* sr = tile.transform()->Find("Sprite")->gameObject()->GetComponent<engine::SpriteRenderer>();
        const engine::Sprite& sprite = *sr->sprite;
        const engine::Texture& tex = *sprite.texture();
        auto texel = FlatTexel(tex, static_cast<int>(u * tex.width()), static_cast<int>(v * tex.height()),
                               static_cast<int>(maxU * tex.width()) - 3, static_cast<int>(maxV * tex.height()) - 3);
        EXPECT_TRUE(texel) << "no flat texel in " << sprite.name();
        if (!texel) return {};
        const float ppu = sprite.pixelsPerUnit();
        const Vector3 local =
            sprite.bounds().Min() + Vector3((texel->first + 0.5f) / ppu, (texel->second + 0.5f) / ppu, 0);
        return {tex.GetPixel(texel->first, texel->second), CellCentre(x, z) + local};
    }

    EffectsWorld w;
    TileDatabase db;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    int width_ = 0, depth_ = 0;
};

struct Shape {
    int width, height;
};

class ItemsOnScreen : public LevelOnScreen, public ::testing::WithParamInterface<Shape> {};

TEST_P(ItemsOnScreen, StandAtTheirCellsScreenPositions) {
    const std::vector<Item> items = {{"tiles/Crate.json", 0, 0},    {"tiles/Rock.json", 4, 3},
                                     {"tiles/Flint.json", 2, 1},    {"tiles/CardboardBox.json", 1, 3},
                                     {"tiles/Monolith.json", 4, 0}, {"tiles/PaperBall.json", 3, 2}};
    TileLevel* board = Show(5, 4, items, GetParam().width, GetParam().height);
    ASSERT_TRUE(board);
    w.Frames(2);
    graphics->RenderFrame(w.app.world());
    for (const Item& item : items) {
        SCOPED_TRACE(item.def);
        Tile* tile = board->GetTile({static_cast<float>(item.x), 0, static_cast<float>(item.z)}, eCellType::C_ITEM);
        ASSERT_TRUE(tile);
        const Sample s = SampleOf(*tile, item.x, item.z, 0.5f, 0.5f);
        ExpectColour(Pixel(s.world), s.colour.r, s.colour.g, s.colour.b);
    }
    // Between the cells' pictures lies the grass, and the grass ends at the board's edge.
    const Sample grass = SampleOf(*board->GetTile({2, 0, 2}, eCellType::C_BASE), 2, 2, 0.5f, 0.5f);
    ExpectColour(Pixel(grass.world), grass.colour.r, grass.colour.g, grass.colour.b);
}

INSTANTIATE_TEST_SUITE_P(Windows, ItemsOnScreen, ::testing::Values(Shape{540, 960}, Shape{960, 540}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(LevelOnScreen, ABurningItemDarkensAsItBurns) {
    TileLevel* board = Show(3, 3, {{"tiles/Crate.json", 1, 1}}, 540, 960, true);
    ASSERT_TRUE(board);
    Tile* crate = board->GetTile({1, 0, 1}, eCellType::C_ITEM);
    ASSERT_TRUE(crate && crate->isBurning);
    // Low on the crate's left side, away from its flames and smoke.
    const Sample s = SampleOf(*crate, 1, 1, 0.12f, 0.25f, 0.25f, 0.35f);
    int last = 3 * 255 + 1;
    for (float seconds : {0.1f, 1.5f, 2.5f, 3.5f}) {
        SCOPED_TRACE(seconds);
        w.Seconds(seconds - engine::Time::CurrentTime());
        ASSERT_TRUE(crate->isBurning);
        graphics->RenderFrame(w.app.world());
        const float grey =
            crate->transform()->Find("Sprite")->gameObject()->GetComponent<engine::SpriteRenderer>()->color.r;
        EXPECT_NEAR(grey, BurnController::GreyLevel(crate->BurnTimeNormalised()), 1e-5f);
        const Color32 px = Pixel(s.world);
        ExpectColour(px, static_cast<int>(s.colour.r * grey), static_cast<int>(s.colour.g * grey),
                     static_cast<int>(s.colour.b * grey));
        EXPECT_LT(px.r + px.g + px.b, last);
        last = px.r + px.g + px.b;
    }
}

TEST_F(LevelOnScreen, NothingIsDrawnOutsideTheCameraView) {
    TileLevel* board = Show(4, 3, {{"tiles/Rock.json", 0, 0}, {"tiles/Crate.json", 3, 2}}, 540, 960);
    ASSERT_TRUE(board);
    // A picture far off the board: the camera leaves it out.
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    stray->transform()->SetPosition({40, 0, 0});
    stray->AddComponent<engine::SpriteRenderer>()->sprite = board->GetTile({0, 0, 0}, eCellType::C_ITEM)
                                                                ->transform()
                                                                ->Find("Sprite")
                                                                ->gameObject()
                                                                ->GetComponent<engine::SpriteRenderer>()
                                                                ->sprite;
    w.Frames(2);
    graphics->RenderFrame(w.app.world());
    EXPECT_GE(graphics->Stats().culled, 1);

    // Around the board, the border and the band at the top show only the camera's background.
    const engine::Color bg = Cam().backgroundColor;
    const int sw = engine::Screen::Width(), sh = engine::Screen::Height();
    const Vector3 boardMin = Cam().WorldToScreenPoint({-2, -1.5f, 0}),
                  boardMax = Cam().WorldToScreenPoint({2, 1.5f, 0});
    std::vector<Color32> px;
    ASSERT_TRUE(graphics->ReadPixels(nullptr, 0, 0, sw, sh, px));
    int outside = 0, wrong = 0;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            if (x >= boardMin.x - 2 && x <= boardMax.x + 2 && y >= boardMin.y - 2 && y <= boardMax.y + 2) continue;
            ++outside;
            const Color32 c = px[static_cast<std::size_t>(y * sw + x)];
            if (std::abs(c.r - static_cast<int>(bg.r * 255 + 0.5f)) > 2 ||
                std::abs(c.g - static_cast<int>(bg.g * 255 + 0.5f)) > 2 ||
                std::abs(c.b - static_cast<int>(bg.b * 255 + 0.5f)) > 2)
                ++wrong;
        }
    EXPECT_GT(outside, sw * sh / 4);
    EXPECT_EQ(wrong, 0);
}

} // namespace
