// Move requests: the refusals and their order, how a row moves, and the sparks a push strikes.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/scene/GameObject.h"
#include "puzzle/TileCell.h"
#include "puzzle/TweenTilePresentation.h"

using engine::Vector3;

namespace {

std::shared_ptr<TileDef> Ground() { return MakeDef(eTile::ET_GRASS, eCellType::C_BASE); }
std::shared_ptr<TileDef> Crate() { return MakeDef(eTile::ET_CRATE, eCellType::C_ITEM); }
std::shared_ptr<TileDef> AWall() { return MakeDef(eTile::ET_LOW_WALL_SOLID, eCellType::C_BASE); }

// Slides run as in the game; the objects slid are noted in order.
class RecordingPresentation : public TweenTilePresentation {
public:
    // Notes the name before handing on, so slid keeps the order in which the board asked for its
    // slides rather than the order in which they end. The base class still runs the tween, which
    // is why isMoving and the move time can be tested with this recorder installed.
    void MoveLocal(engine::GameObject& obj, Vector3 from, Vector3 to, float duration, int ease,
                   std::function<void()> onComplete) override {
        slid.push_back(obj.name());
        TweenTilePresentation::MoveLocal(obj, from, to, duration, ease, std::move(onComplete));
    }
    std::vector<std::string> slid;
};

// ---- refusals ----

// A 5 x 1 board pushed east from x = 0; each case changes one thing of a row of two crates at x 0 and 1.
struct RefusalCase {
    const char* name;
    std::function<void(LevelSketch&, PuzzleWorld&)> setUp;
    std::function<void(PuzzleWorld&)> afterBuild;
    eFail expected;
};

class PushRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A refusal has to leave the item layer as it was and the board quiet. The two crates are put
// first and the case's setUp runs after them, so a case that puts something at x 0 or 1 replaces
// the crate there, and one that puts null takes it away.
TEST_P(PushRefusal, AnswersWhyAndMovesNothing) {
    const RefusalCase& c = GetParam();
    PuzzleWorld w;
    LevelSketch s(5, 1, Ground());
    s.Put(0, 0, Crate()).Put(1, 0, Crate());
    c.setUp(s, w);
    w.Build(s);
    if (c.afterBuild) c.afterBuild(w);
    w.Step();
    // Taken after the step, since what matters is the board just before the push. Empty cells are
    // noted as null, so the comparison below also catches a tile that turned up in a cell that was
    // free.
    std::vector<Tile*> before;
    for (int x = 0; x < 5; ++x) before.push_back(w.Item(x, 0));
    // Building the level or a fire lit from the start may have set this flag during the step. It
    // is cleared so that a true value after the push can come from the push alone.
    w.level->activelyChanging = false;

    EXPECT_EQ(w.Push(0, 0, eDirection::EAST), c.expected);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(w.Item(x, 0), before[x]) << "cell " << x;
    EXPECT_FALSE(w.level->activelyChanging);
}

// Makes a new definition on each call, so a case may alter its own, as the static one below does,
// without touching another case's crate.
std::shared_ptr<TileDef> BurningCrate() {
    auto d = Crate();
    d->isFlamable = true;
    d->burningOnStart = true;
    return d;
}

// Several cases give two reasons at once, and together they fix the order of the answers: the
// used-up budget beats fire, fire beats a static tile, a static tile beats a wall, and a wall
// beats the lack of space. Moving one check in the board's code past its neighbour breaks at least
// one of these cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushRefusal,
    ::testing::Values(
        RefusalCase{"BudgetUsedUpComesFirst",
                    [](LevelSketch& s, PuzzleWorld&) { s.Moves(1).Put(0, 0, BurningCrate()); },
                    [](PuzzleWorld& w) { w.movesAvailable = false; }, eFail::ETMF_NO_MOVES},
        RefusalCase{"BudgetUsedUpEvenWhereNothingStands",
                    [](LevelSketch& s, PuzzleWorld&) { s.Moves(2).PutIn(0, 0, eCellType::C_ITEM, nullptr); },
                    [](PuzzleWorld& w) { w.movesAvailable = false; }, eFail::ETMF_NO_MOVES},
        RefusalCase{"PushedTileBurns", [](LevelSketch& s, PuzzleWorld&) { s.Put(0, 0, BurningCrate()); }, nullptr,
                    eFail::ETMF_ON_FIRE},
        RefusalCase{"BurningBeforeStatic",
                    [](LevelSketch& s, PuzzleWorld&) {
                        // Burning and static in the same tile, the pushed one, so both refusals
                        // apply at x 0 and the answer shows which is looked at first.
                        auto d = BurningCrate();
                        d->isStatic = true;
                        s.Put(0, 0, d);
                    },
                    nullptr, eFail::ETMF_ON_FIRE},
        RefusalCase{"StaticTileInTheRow",
                    [](LevelSketch& s, PuzzleWorld&) {
                        // The rock is second in the row, not the tile pushed, so this passes only
                        // if the static check goes along the row.
                        auto rock = MakeDef(eTile::ET_ROCK, eCellType::C_ITEM);
                        rock->isStatic = true;
                        s.Put(1, 0, rock);
                    },
                    nullptr, eFail::ETMF_STATIC},
        RefusalCase{"StaticBeforeWall",
                    [](LevelSketch& s, PuzzleWorld&) {
                        // The rock at x 1 also has a wall on its far side, the west side of cell
                        // 2, and the row would have to pass it.
                        auto rock = MakeDef(eTile::ET_ROCK, eCellType::C_ITEM);
                        rock->isStatic = true;
                        s.Put(1, 0, rock).Wall(2, 0, eDirection::WEST, AWall());
                    },
                    nullptr, eFail::ETMF_STATIC},
        RefusalCase{"WallBetweenTheCrates",
                    [](LevelSketch& s, PuzzleWorld&) { s.Wall(1, 0, eDirection::WEST, AWall()); }, nullptr,
                    eFail::ETMF_WALL},
        RefusalCase{
            "WallBeforeEdge",
            [](LevelSketch& s, PuzzleWorld&) {
                // Crates now fill x 0 to 4 and the front one stands at the board's edge with a
                // wall on that same side. Both the wall and the edge would refuse; the next case
                // drops the wall and gets the answer for the edge.
                s.Put(2, 0, Crate()).Put(3, 0, Crate()).Put(4, 0, Crate()).Wall(4, 0, eDirection::EAST, AWall());
            },
            nullptr, eFail::ETMF_WALL},
        RefusalCase{"FrontAtTheEdge",
                    [](LevelSketch& s, PuzzleWorld&) { s.Put(2, 0, Crate()).Put(3, 0, Crate()).Put(4, 0, Crate()); },
                    nullptr, eFail::ETMF_NO_SPACE},
        RefusalCase{"GapAhead",
                    [](LevelSketch& s, PuzzleWorld&) {
                        // A gap is a tile of its own in the base layer, while the next case leaves
                        // that layer empty. Both must count as nowhere to move to.
                        s.PutIn(2, 0, eCellType::C_BASE, MakeDef(eTile::ET_GAP, eCellType::C_BASE));
                    },
                    nullptr, eFail::ETMF_NO_SPACE},
        RefusalCase{"NoGroundAhead", [](LevelSketch& s, PuzzleWorld&) { s.PutIn(2, 0, eCellType::C_BASE, nullptr); },
                    nullptr, eFail::ETMF_NO_SPACE},
        RefusalCase{"NothingStandsThere",
                    [](LevelSketch& s, PuzzleWorld&) { s.PutIn(0, 0, eCellType::C_ITEM, nullptr); }, nullptr,
                    eFail::ETMF_NO_SPACE}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- moving rows ----

TEST(Push, ARowMovesFarthestFirstAndOnlyTheFrontTestsForContact) {
    PuzzleWorld w;
    RecordingPresentation rec;
    TilePresentation::Install(&rec);
    w.Build(LevelSketch(5, 1, Ground()).Put(0, 0, Crate()).Put(1, 0, Crate()).Put(2, 0, Crate()));
    Tile* a = w.Item(0, 0);
    Tile* b = w.Item(1, 0);
    Tile* c = w.Item(2, 0);
    EXPECT_EQ(w.Push(0, 0, eDirection::EAST), eFail::ETMF_SUCCESS);
    // Taken out as soon as the push returns: the slides have been asked for by then, and rec is
    // destroyed before the world is, so it must not stay installed.
    TilePresentation::Install(nullptr);
    EXPECT_TRUE(w.level->activelyChanging);
    EXPECT_TRUE(a->isMoving);
    EXPECT_GT(w.FinishSlides(), 1) << "a slide takes its move time";
    EXPECT_EQ(w.Item(0, 0), nullptr);
    EXPECT_EQ(w.Item(1, 0), a);
    EXPECT_EQ(w.Item(2, 0), b);
    EXPECT_EQ(w.Item(3, 0), c);
    EXPECT_EQ(c->currPos, Vector3(3, 0, 0));
    EXPECT_EQ(c->transform()->localPosition(), Vector3(3, 0, 0));
    // The crate from x 2 goes first, then those from 1 and 0, so each enters a cell that has just
    // been left. The other way round, a crate would be written into a slot still held by the one
    // ahead of it.
    EXPECT_EQ(rec.slid, (std::vector<std::string>{"tile_2_0_0", "tile_1_0_0", "tile_0_0_0"}));
    EXPECT_FALSE(a->isMoving);
    EXPECT_EQ(a->moveDirection, Vector3(1, 0, 0));
}

// Fire is judged at the tile that is pushed. The candle's kind is listed, so it may go, and the
// burning crate ahead of it is carried along from x 1 to 2; pushed by itself, that crate is
// refused. TouchTest agrees for the crate, and answers success for cell 4, where no item stands.
TEST(Push, BurningTilesOfAListedKindOrFurtherAlongTheRowMove) {
    PuzzleWorld w;
    w.sys->canDragWhenBurning = {eTile::ET_CANDLE};
    auto candle = MakeDef(eTile::ET_CANDLE, eCellType::C_ITEM);
    candle->isFlamable = true;
    candle->burningOnStart = true;
    w.Build(LevelSketch(5, 1, Ground()).Put(0, 0, candle).Put(1, 0, BurningCrate()));
    EXPECT_EQ(w.Push(0, 0, eDirection::EAST), eFail::ETMF_SUCCESS);
    EXPECT_EQ(w.Item(2, 0)->def->tileType, eTile::ET_CRATE);
    EXPECT_EQ(w.Push(2, 0, eDirection::EAST), eFail::ETMF_ON_FIRE);
    EXPECT_EQ(w.level->TouchTest(PuzzleWorld::Pos(2, 0)), eFail::ETMF_ON_FIRE);
    EXPECT_EQ(w.level->TouchTest(PuzzleWorld::Pos(4, 0)), eFail::ETMF_SUCCESS);
}

// ---- sparks ----

// A 4 x 3 board of flammable dry grass, so every cell a spark reaches is marked.
struct SparkBoard {
    PuzzleWorld w;
    std::shared_ptr<TileDef> flint = Flint();
    LevelSketch sketch{4, 3, Ground()};

    // The grass goes in the auxiliary base layer, so it neither replaces the ground nor takes the
    // item slot that flints and crates need.
    SparkBoard() {
        flint->effectSounds.resize(1);
        flint->effectSounds[0].sounds = "Spark";
        auto grass = MakeDef(eTile::ET_DRY_GRASS, eCellType::C_AUX_BASE);
        grass->isFlamable = true;
        grass->burnThreshold = 100;
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 4; ++x) sketch.Put(x, z, grass);
    }
    // Lists cells row by row, z first and then x, and the expected lists in the tests must follow
    // that order. The cell (3, 1) therefore comes before (2, 2).
    std::vector<std::pair<int, int>> Marked() {
        std::vector<std::pair<int, int>> out;
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 4; ++x)
                if (w.Cell(x, z)->sparked > 0) out.emplace_back(x, z);
        return out;
    }
};

std::shared_ptr<TileDef> SparkingWall(float insulation) {
    auto d = Sparking(eTile::ET_LOW_WALL_SOLID, eCellType::C_BASE);
    d->wallHeatInsulation = insulation;
    return d;
}

// The flint slides from (1, 1) to (2, 1) and meets the wall on the west side of cell 3. Its own
// cell and the two beside it are marked either way; the cell behind the wall is marked with
// insulation 0 but not with 0.5.
TEST(Spark, AFlintAgainstASparkingWallMarksItsSidesItselfAndBeyondAnOpenWall) {
    for (float insulation : {0.0f, 0.5f}) {
        SCOPED_TRACE(insulation);
        SparkBoard b;
        b.sketch.Put(1, 1, b.flint).Wall(3, 1, eDirection::WEST, SparkingWall(insulation));
        b.w.Build(b.sketch);
        ASSERT_EQ(b.w.Push(1, 1, eDirection::EAST), eFail::ETMF_SUCCESS);
        b.w.FinishSlides();
        std::vector<std::pair<int, int>> expected{{2, 0}, {2, 1}, {2, 2}};
        // Index 2 lies between (2, 1) and (2, 2), which is where the row order of Marked puts (3,
        // 1).
        if (insulation == 0) expected.insert(expected.begin() + 2, {3, 1});
        EXPECT_EQ(b.Marked(), expected);
        EXPECT_EQ(b.w.Cell(2, 1)->sparked, b.w.sys->sparkHeatFrameCount);
        ASSERT_EQ(b.w.sparkCount, 1);
        // 0.45 of a cell east of the flint's cell (2, 1), half a cell up; the root stands at (-1.5, 0.5).
        Vector3 p = b.w.lastSparkPosition;
        // That is -1.5 + 2 + 0.45 = 0.95, just short of the border between cells 2 and 3 at 1.0,
        // where the wall stands.
        EXPECT_FLOAT_EQ(p.x, -1.5f + 2.45f);
        EXPECT_FLOAT_EQ(p.y, 0.5f - 1 + 0.5f);
        Vector3 up = b.w.lastSparkRotation * Vector3(0, 1, 0); // turned -90 degrees: the effect points east
        EXPECT_NEAR(up.x, 1, 1e-5f);
        EXPECT_NEAR(up.y, 0, 1e-5f);
    }
}

// The flint stops at (1, 0) beside the stone at (2, 0), so the spark is at 1.5 cells, or x 0 in
// the world. One side cell is missing from the marks because the row z = 0 is the board's edge and
// has no neighbour at z -1.
TEST(Spark, AFlintAgainstASparkingItemStrikesHalfwayBetween) {
    SparkBoard b;
    auto stone = Sparking(eTile::ET_MONOLITH, eCellType::C_ITEM);
    stone->isStatic = true;
    b.sketch.Put(0, 0, b.flint).Put(2, 0, stone);
    b.w.Build(b.sketch);
    ASSERT_EQ(b.w.Push(0, 0, eDirection::EAST), eFail::ETMF_SUCCESS);
    b.w.FinishSlides();
    ASSERT_EQ(b.w.sparkCount, 1);
    EXPECT_FLOAT_EQ(b.w.lastSparkPosition.x, -1.5f + 1.5f);
    EXPECT_EQ(b.Marked(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {1, 1}}));
}

// Here the tile that moves is not the flint, which stays at (2, 1) while the crate arrives at (1,
// 1). The marked sides tell which of them the spark starts from: struck from the crate, they would
// be (1, 0) and (1, 2).
TEST(Spark, ASparkingCrateAgainstAFlintStrikesFromTheFlintBackAtIt) {
    SparkBoard b;
    b.sketch.Put(0, 1, Sparking(eTile::ET_CRATE, eCellType::C_ITEM)).Put(2, 1, b.flint);
    b.w.Build(b.sketch);
    ASSERT_EQ(b.w.Push(0, 1, eDirection::EAST), eFail::ETMF_SUCCESS);
    b.w.FinishSlides();
    // From the flint at (2, 1) pointing west: its sides, its cell and the crate's cell.
    EXPECT_EQ(b.Marked(), (std::vector<std::pair<int, int>>{{2, 0}, {1, 1}, {2, 1}, {2, 2}}));
    ASSERT_EQ(b.w.sparkCount, 1);
    EXPECT_FLOAT_EQ(b.w.lastSparkPosition.x, -1.5f + 1.5f);
}

// Same board as the test above but for a plain wall between cells 1 and 2. The crate still gets to
// (1, 1), so the push succeeds and the missing spark is due to the wall.
TEST(Spark, AWallThatMakesNoSparksShieldsAFlintBeyondIt) {
    SparkBoard b;
    b.sketch.Put(0, 1, Sparking(eTile::ET_CRATE, eCellType::C_ITEM))
        .Put(2, 1, b.flint)
        .Wall(2, 1, eDirection::WEST, AWall());
    b.w.Build(b.sketch);
    ASSERT_EQ(b.w.Push(0, 1, eDirection::EAST), eFail::ETMF_SUCCESS);
    b.w.FinishSlides();
    EXPECT_TRUE(b.Marked().empty());
    EXPECT_EQ(b.w.sparkCount, 0);
}

// The crate ends at (2, 1) against the sparking wall but is no flint, and the flint behind it ends
// at (1, 1), touching just the crate. Neither pair can strike.
TEST(Spark, OnlyTheFrontTileOfARowStrikes) {
    SparkBoard b;
    auto wall = SparkingWall(0);
    b.sketch.Put(0, 1, b.flint).Put(1, 1, Crate()).Wall(3, 1, eDirection::WEST, wall);
    b.w.Build(b.sketch);
    ASSERT_EQ(b.w.Push(0, 1, eDirection::EAST), eFail::ETMF_SUCCESS);
    b.w.FinishSlides();
    EXPECT_EQ(b.w.sparkCount, 0); // the flint moved into the cell the crate left
}

} // namespace
