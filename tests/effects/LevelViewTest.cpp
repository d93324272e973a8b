// A level put on screen: the camera fitted to the whole board, the spark pool, the fire shown from the start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EffectsWorld.h"
#include "app/LevelView.h"
#include "data/SystemVariables.h"
#include "data/TileDatabase.h"
#include "data/TileLevelDef.h"
#include "effects/CameraController.h"
#include "effects/VFXController.h"
#include "effects/VFXManager.h"
#include "engine/anim/Animator.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"

using engine::Vector3;
using eCellType = TileDefCell::eCellType;

namespace {

// Grass everywhere, nothing else, width by depth cells.
std::shared_ptr<TileLevelDef> Meadow(const TileDatabase& db, int width, int depth) {
    // The asset name is set by hand because this level is built in memory and not read from a
    // file.
    auto level = std::make_shared<TileLevelDef>();
    level->assetName = "levels/test_meadow";
    // The grid has to exist before the loop below, which walks level->tiles. The third argument
    // asks for a single stacked level, so only width and depth can stretch the view.
    level->InitialiseTiles(width, depth, 1);
    for (auto& cell : level->tiles) cell[eCellType::C_BASE] = db.Find("tiles/Grass.json");
    return level;
}

// Where the board's corner cell edges fall in the camera's viewport (0..1 across the view).
void ExpectWholeBoardInView(const engine::Camera& cam, int width, int depth) {
    const float w = static_cast<float>(width), d = static_cast<float>(depth);
    // Two opposite corners are enough for a board centred on the origin and seen without a roll.
    // For 3 by 14 cells they are (-1.5, -7) and (1.5, 7), the outer edges of the corner cells and
    // not their centres. The checks are non-fatal, so one run reports each side that falls
    // outside.
    for (Vector3 corner : {Vector3(-w / 2, -d / 2, 0), Vector3(w / 2, d / 2, 0)}) {
        const Vector3 v = cam.WorldToViewportPoint(corner);
        EXPECT_GE(v.x, 0) << corner.x;
        EXPECT_LE(v.x, 1) << corner.x;
        EXPECT_GE(v.y, 0) << corner.y;
        // The top band stays free for the goal panel.
        EXPECT_LE(v.y, 0.85f) << corner.y;
    }
}

class LevelViewTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a database
    // that failed to load.
    void SetUp() override { ASSERT_TRUE(TileDatabase::Load("tiles/TileDatabase.json", db)); }
    // Builds fresh settings for the call and hands the level over by move. The settings check is
    // an EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer.
    TileLevel* Show(std::shared_ptr<TileLevelDef> level) {
        auto sys = std::make_shared<SystemVariables>();
        EXPECT_TRUE(SystemVariables::Load("settings/SystemVariables.json", *sys));
        return LevelView::Show(std::move(level), sys);
    }
    // Gives null when no camera controller exists, so a test must assert the result before it
    // dereferences it.
    engine::Camera* Camera() const {
        return CameraController::sInst ? CameraController::sInst->mainCamera.Get() : nullptr;
    }

    // Members are built before SetUp and destroyed in reverse order, so the world exists when the
    // database loads and outlives it.
    EffectsWorld w;
    TileDatabase db;
};

struct Shape {
    int width, height;
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// ::testing::Test. TestWithParam would bring in a second Test base.
class TallBoard : public LevelViewTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(TallBoard, IsWhollyInViewWithoutWalls) {
    // Fourteen rows and no wall: the board's depth, not its single stacked level, sets the view's height.
    ASSERT_TRUE(engine::Screen::SetSize(GetParam().width, GetParam().height));
    // The screen size is set first, so that the view is put up for the shape under test and not
    // for the one left by an earlier case.
    ASSERT_TRUE(Show(Meadow(db, 3, 14)));
    ASSERT_TRUE(Camera());
    ExpectWholeBoardInView(*Camera(), 3, 14);
}

// A portrait, a landscape and a square screen. Three cells by fourteen is narrower than all of
// them: 3/14 is about 0.21, against 0.56 for 540x960.
INSTANTIATE_TEST_SUITE_P(Screens, TallBoard, ::testing::Values(Shape{540, 960}, Shape{960, 540}, Shape{1000, 1000}),
                         [](const auto& info) {
                             // The name becomes part of the test's name, as in 540x960. gtest
                             // wants such names unique and made of letters, digits and
                             // underscores, hence the x as separator.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(LevelViewTest, OpensALevelByNameWithOneCameraAndOneSparkPool) {
    std::string error;
    TileLevel* board = LevelView::Open("levels/mechanics/TL__Spark", error);
    ASSERT_TRUE(board) << error;
    EXPECT_TRUE(board->IsBuilt());
    ASSERT_TRUE(Camera());
    EXPECT_TRUE(Camera()->gameObject()->CompareTag("MainCamera"));
    ExpectWholeBoardInView(*Camera(), 3, 2);
    ASSERT_TRUE(VFXManager::sInst);
    // Four sparks are ready in the pool before anything has been struck.
    EXPECT_EQ(VFXManager::sInst->instances[VFXManager::eVFXName::EVFX_SPARK_N].size(), 4u);
    // The board kept the scene's managers instead of making bare ones.
    std::vector<VFXManager*> pools;
    // Either root may be missing, so a null result of Find is passed over and the count below
    // decides.
    for (engine::GameObject* root : {engine::GameObject::Find("Managers"), engine::GameObject::Find("VFX")})
        if (root) root->GetComponents(pools);
    EXPECT_EQ(pools.size(), 1u);
    EXPECT_EQ(w.log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LevelViewTest, ALevelThatCannotBeReadIsRefusedWithTheReason) {
    std::string error;
    EXPECT_EQ(LevelView::Open("levels/mechanics/NoSuchLevel", error), nullptr);
    // rfind with start position 0 can match only at the very beginning, so this is a starts-with
    // test. The message may go on after the first path it looked for.
    EXPECT_EQ(error.rfind("level levels/mechanics/NoSuchLevel: looked for levels/mechanics/NoSuchLevel.txt", 0), 0u)
        << error;
}

TEST_F(LevelViewTest, AFlintStrikesAVisibleSparkThatGoesBackToThePool) {
    std::string error;
    TileLevel* board = LevelView::Open("levels/mechanics/TL__Spark", error);
    ASSERT_TRUE(board) << error;
    // Success means only that the move was accepted. The item travels over the following frames,
    // which is why the spark is awaited in a loop.
    ASSERT_EQ(board->MoveItemRequest({0, 0, 0}, Tile::DIRECTIONS[static_cast<int>(TileDef::eDirection::EAST)]),
              TileLevel::eTileMoveFail::ETMF_SUCCESS);
    auto graphics = engine::Graphics::Create(engine::Graphics::BE_NULL);
    // The flint slides and strikes the rock when it arrives.
    VFXController* spark = nullptr;
    // Waits for the first pooled spark to become active, 120 frames at most, so a spark that never
    // comes fails the assertion below and does not hang the test.
    for (int i = 0; i < 120 && !spark; ++i) {
        w.Frames();
        for (const auto& ref : VFXManager::sInst->instances[VFXManager::eVFXName::EVFX_SPARK_N])
            if (ref->gameObject()->activeInHierarchy()) spark = ref.Get();
    }
    ASSERT_TRUE(spark);
    // A frame is drawn before visibility is asked, so the answer reflects a real pass of the
    // renderer over the world.
    graphics->RenderFrame(w.app.world());
    auto* flash = spark->transform()->Find("Flash")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(flash->isVisible());
    // The pointer is read again after the effect has ended. That relies on the pool switching a
    // finished spark off and not destroying it.
    for (int i = 0; i < 120 && spark->gameObject()->activeInHierarchy(); ++i) w.Frames();
    EXPECT_FALSE(spark->gameObject()->activeInHierarchy());
}

TEST_F(LevelViewTest, AFireLitFromTheStartIsShownAndFlickers) {
    std::string error;
    TileLevel* board = LevelView::Open("levels/mechanics/TL__Burn", error);
    ASSERT_TRUE(board) << error;
    Tile* candle = board->GetTile({0, 0, 0}, eCellType::C_ITEM);
    // The flag is checked before any frame has run, so the candle burns from loading and was not
    // lit by play.
    ASSERT_TRUE(candle && candle->isBurning);
    auto graphics = engine::Graphics::Create(engine::Graphics::BE_NULL);
    // One second gives the flame time to grow before its size is compared with 0.9.
    w.Seconds(1);
    graphics->RenderFrame(w.app.world());
    engine::GameObject* fire = candle->fireAnimator[0]->gameObject();
    EXPECT_TRUE(fire->activeInHierarchy());
    auto* flame = fire->transform()->Find("Flame")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(flame->isVisible());
    EXPECT_GT(flame->transform()->localScale().y, 0.9f); // kindled, flickering about full size
    // Kept as a copy, because the flame's sprite is expected to be swapped for another while the
    // loop below runs.
    const std::string first = flame->sprite->name();
    bool changed = false;
    // Half of the flicker check is the stop condition: the loop ends at the first sprite with
    // another name, and 30 frames without one count as failure.
    for (int i = 0; i < 30 && !changed; ++i) {
        w.Frames();
        changed = flame->sprite->name() != first;
    }
    EXPECT_TRUE(changed);
}

} // namespace
