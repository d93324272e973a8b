// Heat, burning and explosions over the fixed step: the spread, the order of the passes and of the reports,
// and when the board counts as quiet.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/time/Time.h"
#include "puzzle/BoardEvents.h"
#include "puzzle/TileCell.h"

using engine::Vector3;

namespace {

std::shared_ptr<TileDef> Ground() { return MakeDef(eTile::ET_GRASS, eCellType::C_BASE); }

// Burns from the start and for ever.
std::shared_ptr<TileDef> Candle(int range, float intensity) {
    auto d = MakeDef(eTile::ET_CANDLE, eCellType::C_ITEM);
    d->isFlamable = true;
    d->burningOnStart = true;
    d->burnRange = range;
    d->burnIntensity = intensity;
    return d;
}

std::shared_ptr<TileDef> Insulator(float k) {
    auto d = MakeDef(eTile::ET_HIGH_WALL_SOLID, eCellType::C_BASE);
    d->wallHeatInsulation = k;
    return d;
}

// ---- the spread ----

struct SpreadCase {
    const char* name;
    int range;
    float eastInsulation;                      // of a wall on the source's east side; < 0 for no wall
    std::map<std::pair<int, int>, float> heat; // offsets from the source; cells not listed get nothing
};

class HeatSpread : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(HeatSpread, EveryPathDeliversItsShare) {
    const SpreadCase& c = GetParam();
    PuzzleWorld w;
    LevelSketch s(7, 7, Ground());
    s.Put(3, 3, Candle(c.range, 4));
    if (c.eastInsulation >= 0) s.Wall(4, 3, eDirection::WEST, Insulator(c.eastInsulation));
    w.Build(s);
    w.Step();
    for (int z = 0; z < 7; ++z) {
        for (int x = 0; x < 7; ++x) {
            auto it = c.heat.find({x - 3, z - 3});
            float expected = it == c.heat.end() ? 0.0f : it->second;
            EXPECT_FLOAT_EQ(w.Cell(x, z)->cellHeatLevel, expected) << "cell " << x << ", " << z;
        }
    }
}

// Intensity 4 with the outer scale 0.5: 2 one ring out, 1 two rings out. A wall damps the share that comes
// back across it as well.
INSTANTIATE_TEST_SUITE_P(Cases, HeatSpread,
                         ::testing::Values(SpreadCase{"Range3NoWalls",
                                                      3,
                                                      -1,
                                                      {{{0, 0}, 8},
                                                       {{1, 0}, 2},
                                                       {{-1, 0}, 2},
                                                       {{0, 1}, 2},
                                                       {{0, -1}, 2},
                                                       {{1, 1}, 2},
                                                       {{1, -1}, 2},
                                                       {{-1, 1}, 2},
                                                       {{-1, -1}, 2},
                                                       {{2, 0}, 1},
                                                       {{-2, 0}, 1},
                                                       {{0, 2}, 1},
                                                       {{0, -2}, 1}}},
                                           SpreadCase{"Range3InsulatingWallEast",
                                                      3,
                                                      1,
                                                      {{{0, 0}, 7},
                                                       {{-1, 0}, 2},
                                                       {{0, 1}, 2},
                                                       {{0, -1}, 2},
                                                       {{1, 1}, 1},
                                                       {{1, -1}, 1},
                                                       {{-1, 1}, 2},
                                                       {{-1, -1}, 2},
                                                       {{-2, 0}, 1},
                                                       {{0, 2}, 1},
                                                       {{0, -2}, 1}}},
                                           SpreadCase{"Range3HalfInsulatingWallEast",
                                                      3,
                                                      0.5f,
                                                      {{{0, 0}, 7.25f},
                                                       {{1, 0}, 1},
                                                       {{-1, 0}, 2},
                                                       {{0, 1}, 2},
                                                       {{0, -1}, 2},
                                                       {{1, 1}, 1.5f},
                                                       {{1, -1}, 1.5f},
                                                       {{-1, 1}, 2},
                                                       {{-1, -1}, 2},
                                                       {{2, 0}, 0.5f},
                                                       {{-2, 0}, 1},
                                                       {{0, 2}, 1},
                                                       {{0, -2}, 1}}},
                                           SpreadCase{"Range1OwnCellOnly", 1, -1, {{{0, 0}, 4}}},
                                           SpreadCase{"Range0NoHeat", 0, -1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tile standing in a cell spreads its heat on whole numbers; a flying rocket's position is rounded at every
// step of the spread. Away from the board's edges (where the wall look-up compares the unrounded position with
// the board's size) both give the same heat.
TEST(HeatSpreadFromBetweenCells, MatchesTheSpreadFromTheCellItRoundsTo) {
    const Vector3 offsets[] = {{0.3f, 0, 0.3f}, {-0.4f, 0, 0.2f}, {0.49f, 0, -0.49f}};
    for (int sx : {2, 3, 4}) {
        for (const Vector3& o : offsets) {
            SCOPED_TRACE(::testing::Message() << sx << " + " << o.x << ", " << o.z);
            PuzzleWorld w;
            LevelSketch s(7, 7, Ground());
            s.Wall(4, 3, eDirection::WEST, Insulator(0.5f))
                .Wall(6, 3, eDirection::EAST, Insulator(1))
                .Wall(3, 0, eDirection::NORTH, Insulator(1));
            w.Build(s);
            std::vector<float> whole, between;
            w.level->AddNeighbourHeat({static_cast<float>(sx), 0, 3}, 4, 3);
            for (const TileCell& c : w.level->tileCells) whole.push_back(c.cellHeatLevel);
            w.level->ResetCellHeatLevels();
            w.level->AddNeighbourHeat(Vector3(static_cast<float>(sx), 0, 3) + o, 4, 3);
            for (const TileCell& c : w.level->tileCells) between.push_back(c.cellHeatLevel);
            EXPECT_EQ(whole, between);
        }
    }
}

// ---- burning out, crumbling and exploding ----

// The step in which a burn of this duration ends: burning time accumulates in single precision, so a
// duration that is not a whole number of steps in floats takes one step more than the decimals suggest.
int BurnOutStep(float duration) {
    float t = 0;
    int step = 0;
    while (t < duration) {
        t += engine::Time::FixedDeltaTime();
        ++step;
    }
    return step;
}

class BurnOut : public ::testing::TestWithParam<float> {};

TEST_P(BurnOut, EndsInTheFirstStepWhoseBurningTimeReachesTheDuration) {
    const float duration = GetParam();
    PuzzleWorld w;
    w.Build(LevelSketch(1, 1, Ground()).Put(0, 0, BurningItem(eTile::ET_PAPER_BALL, duration)));
    Tile* tile = w.Item(0, 0);
    const int last = BurnOutStep(duration);
    EXPECT_NEAR(last, duration / 0.02f, 1.0f);

    w.Step(last - 1);
    EXPECT_TRUE(tile->isBurning);
    EXPECT_EQ(w.Item(0, 0), tile);
    w.reports.clear();

    w.Step();
    EXPECT_FALSE(tile->isBurning);
    EXPECT_TRUE(tile->wasBurnt);
    EXPECT_EQ(w.Item(0, 0), nullptr);
    EXPECT_TRUE(w.level->activeTiles.empty());
    EXPECT_TRUE(Fired(tile, "Crumble"));
    EXPECT_EQ(w.reports, (std::vector<std::string>{"destroyed ET_PAPER_BALL", "not burning ET_PAPER_BALL"}));
    EXPECT_GE(tile->BurnTimeNormalised(), 1.0f);

    w.Step(3); // nothing more is reported
    EXPECT_EQ(w.reports.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Durations, BurnOut, ::testing::Values(0.02f, 0.04f, 0.1f, 2.0f));

TEST(TileFire, CrumbleWithoutItsTriggerSwitchesTheObjectOff) {
    PuzzleWorld w;
    w.Build(LevelSketch(1, 1, Ground()).Put(0, 0, BurningItem(eTile::ET_PAPER_BALL, 0.02f)));
    Tile* tile = w.Item(0, 0);
    tile->animator->SetController(engine::AnimatorController::Parse(
        R"({"parameters": [{"name": "Burning", "type": "trigger"}], "states": [{"name": "Idle"}]})", "burning only"));
    w.Step();
    EXPECT_FALSE(tile->gameObject()->activeSelf());
}

// A bomb that burns for one step, then explodes with full strength for a second, heating its own cell.
std::shared_ptr<TileDef> Bomb(bool burning) {
    auto d = BurningItem(eTile::ET_BOMB, 0.02f);
    d->burningOnStart = burning;
    d->burnThreshold = 1000;
    d->explodeAfterBurn = true;
    d->explosionRange = 1;
    d->explosionIntensity = 16;
    d->explosionDuration = 1;
    d->explosionThreshold = 3;
    return d;
}

TEST(TileFireOrder, AnExplosionFromTheEndOfABurnHeatsInTheSameStep) {
    PuzzleWorld w;
    w.sys->explosionRate = engine::AnimationCurve::Constant(0, 1, 1);
    w.Build(LevelSketch(1, 1, Ground()).Put(0, 0, Bomb(true)));
    Tile* bomb = w.Item(0, 0);
    EXPECT_EQ(w.reports, std::vector<std::string>{"burning ET_BOMB"}); // while the level is built
    w.Step();
    EXPECT_TRUE(bomb->exploded);
    EXPECT_FLOAT_EQ(w.level->tileCells[0].cellHeatLevel, 16);
    EXPECT_TRUE(Fired(bomb, "Exploded"));
    EXPECT_EQ(w.Item(0, 0), nullptr);
    EXPECT_EQ(w.reports, (std::vector<std::string>{"burning ET_BOMB", "destroyed ET_BOMB", "not burning ET_BOMB"}));
    w.Step(60); // the explosion runs its course and ends; no further reports
    EXPECT_EQ(w.reports.size(), 3u);
    EXPECT_TRUE(w.level->activeTiles.empty());
    EXPECT_FLOAT_EQ(w.level->tileCells[0].cellHeatLevel, 0);
}

TEST(TileFireOrder, AnExplosionFromTheLatePassHeatsInTheNextStep) {
    PuzzleWorld w;
    w.sys->explosionRate = engine::AnimationCurve::Constant(0, 1, 1);
    // The candle puts 4 into the bomb's cell in the first step, past its threshold of 3.
    w.Build(LevelSketch(2, 1, Ground()).Put(0, 0, Candle(2, 8)).Put(1, 0, Bomb(false)));
    Tile* bomb = w.Item(1, 0);
    w.Step();
    EXPECT_TRUE(bomb->exploded);
    EXPECT_FLOAT_EQ(w.Cell(1, 0)->cellHeatLevel, 4); // the candle's share only
    EXPECT_EQ(w.reports, (std::vector<std::string>{"burning ET_CANDLE", "destroyed ET_BOMB"}));
    w.Step();
    EXPECT_FLOAT_EQ(w.Cell(1, 0)->cellHeatLevel, 4 + 16);
    EXPECT_EQ(bomb->heatLevel, 0);
}

// Headless as on screen: the slide takes its move time in fixed steps, so a bomb pushed into a cell that is
// hot only while it slides comes to rest unexploded.
TEST(TileFireOrder, ABombPushedThroughAHotCellArrivesUnexploded) {
    PuzzleWorld w;
    auto ball = BurningItem(eTile::ET_PAPER_BALL, 0.1f); // heats the cell west of it for five steps
    ball->burnRange = 2;
    ball->burnIntensity = 8;
    w.Build(LevelSketch(3, 1, Ground()).Put(0, 0, Bomb(false)).Put(2, 0, ball));
    Tile* bomb = w.Item(0, 0);
    ASSERT_EQ(w.Push(0, 0, eDirection::EAST), eFail::ETMF_SUCCESS);
    w.Step();
    ASSERT_TRUE(bomb->isMoving);
    EXPECT_GE(w.Cell(1, 0)->cellHeatLevel, bomb->def->explosionThreshold);
    EXPECT_GT(w.FinishSlides(), 5);
    w.Step(3);
    EXPECT_FALSE(bomb->exploded);
    EXPECT_EQ(w.Item(1, 0), bomb);
    EXPECT_EQ(std::count(w.reports.begin(), w.reports.end(), "destroyed ET_BOMB"), 0);
}

TEST(TileFireOrder, ASlidingTileNeitherExplodesNorIgnites) {
    PuzzleWorld w;
    w.Build(LevelSketch(2, 1, Ground()).Put(0, 0, Candle(2, 8)).Put(1, 0, Bomb(false)));
    Tile* bomb = w.Item(1, 0);
    bomb->isMoving = true;
    w.Step(3);
    EXPECT_FALSE(bomb->exploded);
    EXPECT_TRUE(w.level->activelyChanging);
    bomb->isMoving = false;
    w.Step();
    EXPECT_TRUE(bomb->exploded);
}

TEST(TileFire, ARuntimeExplosionDoesNotHangOnTheAnimator) {
    PuzzleWorld w;
    w.Build(LevelSketch(2, 1, Ground()).Put(0, 0, Candle(2, 8)).Put(1, 0, Bomb(false)));
    Tile* bomb = w.Item(1, 0);
    bomb->animator->SetEnabled(false); // its state machine cannot take the trigger now
    w.Step(5);
    EXPECT_TRUE(bomb->exploded);
    EXPECT_EQ(std::count(w.reports.begin(), w.reports.end(), "destroyed ET_BOMB"), 1);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "Must have an explosion animation"));
}

TEST(TileFireOrder, AReportThatClearsTheLevelEndsTheStep) {
    PuzzleWorld w;
    // The goal check may end the level from inside a report; the step must stop there.
    const engine::EventHandle clearing =
        w.level->events.tileDestroyed.Subscribe([&w](Tile&) { w.level->ClearLevel(); });
    w.Build(LevelSketch(3, 1, Ground())
                .Put(0, 0, BurningItem(eTile::ET_PAPER_BALL, 0.02f))
                .Put(1, 0, BurningItem(eTile::ET_PAPER_BALL, 0.02f))
                .Put(2, 0, Bomb(true)));
    w.Step();
    EXPECT_FALSE(w.level->IsBuilt());
    EXPECT_EQ(std::count(w.reports.begin(), w.reports.end(), "destroyed ET_PAPER_BALL"), 1);
    w.Step(3);
    EXPECT_EQ(w.level->tileLevelRoot->transform()->childCount(), 0);
    w.level->events.tileDestroyed.Unsubscribe(clearing);
}

// A range-3 source in the middle of each edge of a 3 x 3 board walled all round with half-insulating low walls:
// heat paths that leave the board and come back cross the boundary wall twice on every edge, so the four
// sources' own cells get the same heat.
TEST(HeatSpread, BoundaryWallsDampTheSameOnEveryEdge) {
    std::vector<float> heat;
    for (std::pair<int, int> at : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 0}, std::pair{1, 2}}) {
        PuzzleWorld w;
        LevelSketch s(3, 3, Ground());
        auto low = Insulator(0.5f);
        for (int i = 0; i < 3; ++i) {
            s.Wall(0, i, eDirection::WEST, low).Wall(2, i, eDirection::EAST, low);
            s.Wall(i, 0, eDirection::NORTH, low).Wall(i, 2, eDirection::SOUTH, low);
        }
        s.Put(at.first, at.second, Candle(3, 4));
        w.Build(s);
        w.Step();
        heat.push_back(w.Cell(at.first, at.second)->cellHeatLevel);
    }
    for (std::size_t i = 1; i < heat.size(); ++i) EXPECT_FLOAT_EQ(heat[i], heat[0]) << "edge " << i;
}

// ---- ignition ----

TEST(TileFire, IgnitionNeedsHeatAboveTheThreshold) {
    PuzzleWorld w;
    auto box = MakeDef(eTile::ET_CARDBOARD_BOX, eCellType::C_ITEM);
    box->isFlamable = true;
    box->burnThreshold = 0.08f; // the candle gives 2 a step: 0.04 heat a step
    w.Build(LevelSketch(2, 1, Ground()).Put(0, 0, Candle(2, 4)).Put(1, 0, box));
    Tile* t = w.Item(1, 0);
    w.Step(2);
    EXPECT_FLOAT_EQ(t->heatLevel, 0.08f);
    EXPECT_FALSE(t->isBurning); // equal is not enough
    w.Step();
    EXPECT_TRUE(t->isBurning);
    EXPECT_TRUE(Fired(t, "Burning"));
    EXPECT_EQ(w.reports.back(), "burning ET_CARDBOARD_BOX");
}

// The explosion's test is not strict: the cell's heat reaching the threshold is enough.
TEST(TileFire, AnExplosionNeedsTheCellHeatToReachItsThreshold) {
    for (float threshold : {4.0f, 4.001f}) {
        PuzzleWorld w;
        auto bomb = Bomb(false);
        bomb->explosionThreshold = threshold; // the candle puts exactly 4 into the bomb's cell a step
        w.Build(LevelSketch(2, 1, Ground()).Put(0, 0, Candle(2, 8)).Put(1, 0, bomb));
        Tile* t = w.Item(1, 0);
        w.Step(3);
        EXPECT_EQ(t->exploded, threshold == 4.0f) << "threshold " << threshold;
    }
}

TEST(TileFire, SparkHeatReachesEachActiveTileOfTheCell) {
    PuzzleWorld w;
    auto box = MakeDef(eTile::ET_CARDBOARD_BOX, eCellType::C_ITEM);
    box->isFlamable = true;
    box->burnThreshold = 1;
    w.Build(LevelSketch(1, 1, Ground()).Put(0, 0, box));
    w.Cell(0, 0)->sparked = w.sys->sparkHeatFrameCount;
    Tile* t = w.Item(0, 0);
    w.Step();
    EXPECT_FLOAT_EQ(w.Cell(0, 0)->cellHeatLevel, 10 * 0.02f);
    EXPECT_FLOAT_EQ(t->heatLevel, 10 * 0.02f * 0.02f);
    w.Step();
    w.Step();
    EXPECT_FLOAT_EQ(w.Cell(0, 0)->cellHeatLevel, 0);
    EXPECT_EQ(w.Cell(0, 0)->sparked, 0);
    EXPECT_FALSE(t->isBurning);
}

TEST(TileFire, AnUnlitItemThatBlocksBurningHoldsTheGrassUnderItBack) {
    PuzzleWorld w;
    auto grass = MakeDef(eTile::ET_DRY_GRASS, eCellType::C_AUX_BASE);
    grass->isFlamable = true;
    grass->burnThreshold = 0.01f;
    auto crate = MakeDef(eTile::ET_CRATE, eCellType::C_ITEM);
    crate->isFlamable = true;
    crate->blocksBurning = true;
    crate->burnThreshold = 0.5f;
    w.Build(LevelSketch(2, 1, Ground()).Put(0, 0, Candle(2, 4)).Put(1, 0, grass).Put(1, 0, crate));
    Tile* g = w.level->GetTile(PuzzleWorld::Pos(1, 0), eCellType::C_AUX_BASE);
    Tile* c = w.Item(1, 0);
    int steps = 0;
    while (!c->isBurning && steps < 100) {
        w.Step();
        ++steps;
        if (!c->isBurning) {
            EXPECT_FALSE(g->isBurning);
            EXPECT_LE(g->heatLevel, 0.01f);
        }
    }
    ASSERT_TRUE(c->isBurning);
    w.Step(2);
    EXPECT_TRUE(g->isBurning);
}

// ---- quiet and changing boards ----

TEST(TileBoardActivity, ACandleAloneLeavesTheBoardQuiet) {
    PuzzleWorld w;
    w.Build(LevelSketch(2, 1, Ground()).Put(0, 0, Candle(1, 4)));
    EXPECT_EQ(w.StepUntilQuiet(10), 1);
}

TEST(TileBoardActivity, ABurnThatEndsLetsTheBoardGoQuiet) {
    PuzzleWorld w;
    w.Build(LevelSketch(1, 1, Ground()).Put(0, 0, BurningItem(eTile::ET_PAPER_BALL, 0.1f)));
    EXPECT_EQ(w.StepUntilQuiet(100), BurnOutStep(0.1f) + 1);
}

TEST(TileBoardActivity, AHotTileThatCannotBurnKeepsItChangingUntilItCools) {
    PuzzleWorld w;
    auto rock = MakeDef(eTile::ET_ROCK, eCellType::C_ITEM);
    rock->isStatic = true;
    w.Build(LevelSketch(2, 1, Ground()).Put(0, 0, Candle(2, 4)).Put(1, 0, rock));
    EXPECT_EQ(w.StepUntilQuiet(200), -1); // with no heat loss, for ever

    rock->heatLossRate = 1000; // loses more than it gets
    EXPECT_EQ(w.StepUntilQuiet(10), 1);
}

} // namespace
