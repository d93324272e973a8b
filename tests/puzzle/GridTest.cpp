// The running grid: addressing, walls between cells, building and clearing.
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/scene/GameObject.h"
#include "puzzle/TileMover.h"

using engine::Vector3;

namespace {

// One input value and the whole number it must round to; the test feeds the same value to all
// three axes.
struct RoundCase {
    float in;
    float out;
};

TEST(TileRoundPos, HalvesGoToTheEvenNeighbour) {
    const RoundCase cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-0.51f, -1}, {1.4999f, 1}, {-1.5f, -2}, {0.49f, 0}};
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Tile::RoundPos({c.in, c.in, c.in}), Vector3(c.out, c.out, c.out));
    }
}

// On a board 3 wide and 2 deep, -0.5 rounds to column 0 and finds a cell, while -0.51 rounds to -1
// and finds none. At the far side 2.5 rounds down to the last column, 2, but 3.5 rounds to 4 and
// is off the board.
TEST(TileGrid, CellLookUpRoundsThenChecksTheBounds) {
    PuzzleWorld w;
    w.Build(LevelSketch(3, 2, MakeDef(eTile::ET_GRASS, eCellType::C_BASE)));
    EXPECT_EQ(w.level->GetTileCell({-0.5f, 0, 0}), w.Cell(0, 0));
    EXPECT_EQ(w.level->GetTileCell({-0.51f, 0, 0}), nullptr);
    EXPECT_EQ(w.level->GetTileCell({2.5f, 0, 1.4999f}), w.Cell(2, 1));
    EXPECT_EQ(w.level->GetTileCell({3.5f, 0, 0}), nullptr);
    EXPECT_FALSE(w.level->IsValidPosition({-0.5f, 0, 0})); // compared without rounding
    // The two checks disagree near the edges: 2.9 is below the width of 3 and so valid, though it
    // would round to column 3, which does not exist.
    EXPECT_TRUE(w.level->IsValidPosition({2.9f, 0, 1.9f}));
}

// Walls sit in the slots of a 3 x 3 level; each look-up names the slot it must find. A boundary wall is the same
// wall from inside the board and from just outside it pointing in, on all four edges.
struct WallCase {
    // Used as the suffix of the generated test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    Vector3 from;
    eDirection towards;
    int cellX, cellZ; // the slot expected, or cellX -1 for none
    // Read only when cellX is not negative.
    eDirection side;
};

class WallLookUp : public ::testing::TestWithParam<WallCase> {};

// Each look-up must return the very tile held in the named slot. All the walls share one
// definition, so comparing pointers, not definitions, is what tells one slot from another.
TEST_P(WallLookUp, FindsTheWallBetweenTheCells) {
    const WallCase& c = GetParam();
    PuzzleWorld w;
    auto wall = MakeDef(eTile::ET_LOW_WALL_SOLID, eCellType::C_BASE);
    LevelSketch s(3, 3, MakeDef(eTile::ET_GRASS, eCellType::C_BASE));
    for (int z = 0; z < 3; ++z) s.Wall(0, z, eDirection::WEST, wall).Wall(2, z, eDirection::EAST, wall);
    for (int x = 0; x < 3; ++x) s.Wall(x, 0, eDirection::NORTH, wall).Wall(x, 2, eDirection::SOUTH, wall);
    // A wall between two cells is kept by the eastern or southern of the pair, in its WEST or
    // NORTH slot. Cell (2, 1) now has walls on both its west and east sides, and (1, 2) on north
    // and south, so a look-up that picks the wrong side gets a different tile.
    s.Wall(2, 1, eDirection::WEST, wall).Wall(1, 1, eDirection::WEST, wall).Wall(1, 2, eDirection::NORTH, wall);
    w.Build(s);
    // The sign is tested first because a case that expects no wall has no cell to read.
    Tile* expected = c.cellX < 0 ? nullptr : w.Cell(c.cellX, c.cellZ)->Wall(static_cast<int>(c.side));
    if (c.cellX >= 0) {
        // Without this check an empty slot would let the case pass whenever GetWall also returned
        // null.
        ASSERT_NE(expected, nullptr);
    }
    EXPECT_EQ(w.level->GetWall(c.from, PuzzleWorld::Dir(c.towards)), expected);
}

// x grows eastward and z southward. Going east from (1, 1) therefore finds the WEST slot of (2,
// 1), while going west from (1, 1) finds its own WEST slot. EAST and SOUTH slots are expected only
// on the last column and last row, where no further cell could hold the wall.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallLookUp,
    ::testing::Values(WallCase{"EastEdgeFromInside", {2, 0, 1}, eDirection::EAST, 2, 1, eDirection::EAST},
                      WallCase{"EastEdgeFromOutside", {3, 0, 1}, eDirection::WEST, 2, 1, eDirection::EAST},
                      WallCase{"WestEdgeFromInside", {0, 0, 1}, eDirection::WEST, 0, 1, eDirection::WEST},
                      WallCase{"WestEdgeFromOutside", {-1, 0, 1}, eDirection::EAST, 0, 1, eDirection::WEST},
                      WallCase{"NorthEdgeFromInside", {1, 0, 0}, eDirection::NORTH, 1, 0, eDirection::NORTH},
                      WallCase{"NorthEdgeFromOutside", {1, 0, -1}, eDirection::SOUTH, 1, 0, eDirection::NORTH},
                      WallCase{"SouthEdgeFromInside", {0, 0, 2}, eDirection::SOUTH, 0, 2, eDirection::SOUTH},
                      WallCase{"SouthEdgeFromOutside", {1, 0, 3}, eDirection::NORTH, 1, 2, eDirection::SOUTH},
                      WallCase{"BetweenCellsEastward", {1, 0, 1}, eDirection::EAST, 2, 1, eDirection::WEST},
                      WallCase{"BetweenCellsWestward", {1, 0, 1}, eDirection::WEST, 1, 1, eDirection::WEST},
                      WallCase{"SouthwardIntoNorthSlot", {1, 0, 1}, eDirection::SOUTH, 1, 2, eDirection::NORTH},
                      WallCase{"NorthwardOwnSlot", {1, 0, 2}, eDirection::NORTH, 1, 2, eDirection::NORTH},
                      // Outside the board and not facing it, there is nothing between the two cells.
                      WallCase{"TwoCellsOutFindsNothing", {4, 0, 1}, eDirection::WEST, -1, 0, eDirection::NONE},
                      WallCase{
                          "AlongTheEdgeOutsideFindsNothing", {-1, 0, 1}, eDirection::SOUTH, -1, 0, eDirection::NONE},
                      WallCase{"OutsideACornerFindsNothing", {3, 0, -1}, eDirection::WEST, -1, 0, eDirection::NONE}),
    [](const auto& info) { return std::string(info.param.name); });

// The start cell does have a wall, so a zero direction must not fall through to one of that cell's
// own slots.
TEST(TileGrid, ZeroDirectionHasNoWall) {
    PuzzleWorld w;
    w.Build(LevelSketch(2, 2, MakeDef(eTile::ET_GRASS, eCellType::C_BASE))
                .Wall(0, 0, eDirection::NORTH, MakeDef(eTile::ET_LOW_WALL_SOLID, eCellType::C_BASE)));
    EXPECT_EQ(w.level->GetWall({0, 0, 0}, {0, 0, 0}), nullptr);
}

TEST(TileLevelBuild, PlacesTheRootAndDrawsCellsFromIt) {
    PuzzleWorld w;
    auto crate = MakeDef(eTile::ET_CRATE, eCellType::C_ITEM);
    w.Build(LevelSketch(4, 6, MakeDef(eTile::ET_GRASS, eCellType::C_BASE)).Put(0, 0, crate).Put(3, 5, crate));
    EXPECT_EQ(w.level->middleOfset, Vector3(-1.5f, 2, 0));
    EXPECT_EQ(w.Item(0, 0)->transform()->position(), Vector3(-1.5f, 2, 0));
    EXPECT_EQ(w.Item(3, 5)->transform()->position(), Vector3(1.5f, -3, 0));
    EXPECT_EQ(w.Item(3, 5)->gameObject()->name(), "tile_3_0_5");
    EXPECT_TRUE(w.level->enabled());
}

// Extents are half sizes, so 4 columns by 10 rows give 2 and 5 around a centre at zero.
TEST(TileLevelBuild, CameraBoxTakesItsHeightFromTheDepth) {
    PuzzleWorld w;
    w.Build(LevelSketch(4, 10, MakeDef(eTile::ET_GRASS, eCellType::C_BASE)));
    EXPECT_EQ(w.builtBounds.center, Vector3(0, 0, 0));
    EXPECT_EQ(w.builtBounds.extents, Vector3(2, 5, 0.5f));

    // A south wall on the last row reaches one cell further down the screen.
    w.Build(LevelSketch(4, 10, MakeDef(eTile::ET_GRASS, eCellType::C_BASE))
                .Wall(0, 9, eDirection::SOUTH, MakeDef(eTile::ET_LOW_WALL_SOLID, eCellType::C_BASE)));
    // The same board without the wall has its lower edge at 0 - 5 = -5.
    EXPECT_FLOAT_EQ(w.builtBounds.Min().y, -6.0f);
}

// The mud and the plain ground are neither items nor flammable, so they stay out of activeTiles.
TEST(TileLevelBuild, ItemsAndFlammableGroundTakePartInTheSimulation) {
    PuzzleWorld w;
    auto dryGrass = MakeDef(eTile::ET_DRY_GRASS, eCellType::C_AUX_BASE);
    dryGrass->isFlamable = true;
    auto mud = MakeDef(eTile::ET_MUD, eCellType::C_AUX_BASE);
    auto rock = MakeDef(eTile::ET_ROCK, eCellType::C_ITEM); // not flammable, still simulated
    w.Build(LevelSketch(3, 1, MakeDef(eTile::ET_GRASS, eCellType::C_BASE))
                .Put(0, 0, dryGrass)
                .Put(1, 0, mud)
                .Put(2, 0, rock));
    ASSERT_EQ(w.level->activeTiles.size(), 2u);
    EXPECT_EQ(w.level->activeTiles[0]->def->tileType, eTile::ET_DRY_GRASS);
    EXPECT_EQ(w.level->activeTiles[1]->def->tileType, eTile::ET_ROCK);
    // Movers are counted for the still tiles too: three ground tiles and the three placed on them.
    EXPECT_EQ(w.level->tileMovers.size(), 6u);
}

// A refusal costs only the tile concerned: its cell's item slot stays null, the build goes on, and
// the sound crate in the last cell is still placed and is the only active tile.
TEST(TileLevelBuild, RefusesWhatCannotStandOnTheBoard) {
    PuzzleWorld w;
    auto noTemplate = MakeDef(eTile::ET_CRATE, eCellType::C_ITEM, "");
    // PutIn names the layer explicitly, which lets the sketch contradict the definition's own cell
    // type.
    auto wrongLayer = MakeDef(eTile::ET_CRATE, eCellType::C_BASE); // a base definition in the item layer
    auto bomb = MakeDef(eTile::ET_BOMB, eCellType::C_ITEM, "no-exploded");
    bomb->explosionIntensity = 5;
    auto crate = MakeDef(eTile::ET_CRATE, eCellType::C_ITEM);
    w.Build(LevelSketch(4, 1, MakeDef(eTile::ET_GRASS, eCellType::C_BASE))
                .Put(0, 0, noTemplate)
                .PutIn(1, 0, eCellType::C_ITEM, wrongLayer)
                .Put(2, 0, bomb)
                .Put(3, 0, crate));
    EXPECT_EQ(w.Item(0, 0), nullptr);
    EXPECT_EQ(w.Item(1, 0), nullptr);
    EXPECT_EQ(w.Item(2, 0), nullptr);
    ASSERT_NE(w.Item(3, 0), nullptr);
    EXPECT_EQ(wrongLayer->cellType, eCellType::C_BASE); // the shared definition is untouched
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "stands in layer C_ITEM"));
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "\"Exploded\""));
    EXPECT_EQ(w.level->activeTiles.size(), 1u);
}

// The burnt-out ball has left its cell but is still a child of the root, so clearing by walking
// the cells alone would leave it behind.
TEST(TileLevelClear, DestroysEveryObjectTheLevelMade) {
    PuzzleWorld w;
    w.Build(LevelSketch(2, 1, MakeDef(eTile::ET_GRASS, eCellType::C_BASE))
                .Put(0, 0, BurningItem(eTile::ET_PAPER_BALL, 0.02f)) // burns out in the first step
                .Wall(1, 0, eDirection::EAST, MakeDef(eTile::ET_LOW_WALL_SOLID, eCellType::C_BASE)));
    w.Step();
    engine::Transform* root = w.level->tileLevelRoot->transform();
    // Two ground tiles, the wall and the ball.
    EXPECT_EQ(root->childCount(), 4); // the burnt-out ball still stands, switched off
    EXPECT_EQ(w.Item(0, 0), nullptr);

    w.level->ClearLevel();
    // The children are counted only after the frame has ended, once pending destruction has been
    // carried out. The root is read again here, so ClearLevel must empty it without destroying it.
    w.world.EndOfFrame();
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_FALSE(w.level->enabled());
    EXPECT_FALSE(w.level->IsBuilt());
}

} // namespace
