/*
 * Covers the level grid in memory: how a cell's coordinates become a flat index, how kinds are
 * counted and found, and how walls and cells move when a level is tidied or resized. A small
 * helper builds the empty grids that the tests then fill cell by cell. Several tests share one
 * rule: a call that is refused leaves the level's size and cells unchanged.
 */
#include "data/TileLevelDef.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace {

using D = TileDef::eDirection;
using L = TileDefCell::eCellType;
using T = TileDef::eTile;

// A cell's walls are indexed by the direction's number. WEST is 4, so the array needs at least
// five slots.
constexpr std::size_t Side(D d) { return static_cast<std::size_t>(d); }

// The sizes come as width, depth, height, while CellAt takes x, y, z with y as the height. The
// result of InitialiseTiles is dropped here, so pass only positive sizes.
TileLevelDef Level(int w, int d, int h = 1) {
    TileLevelDef level;
    level.InitialiseTiles(w, d, h);
    return level;
}

TEST(TileLevelDef, FlatIndexRunsXThenZThenY) {
    TileLevelDef level = Level(4, 3);
    // The index is x + z * width + y * width * depth: here 2 + 1 * 4 = 6, and in the tall level 2
    // + 4 + 1 * 12 = 18.
    EXPECT_EQ(level.TileCount(2, 0, 1), 6);
    TileLevelDef tall = Level(4, 3, 2);
    EXPECT_EQ(tall.TileCount(2, 1, 1), 18);
    EXPECT_EQ(tall.CellAt(2, 1, 1), &tall.tiles[18]);
}

TEST(TileLevelDef, OutsideTheLevelLogsAndGivesNoCell) {
    TileLevelDef level = Level(2, 2);
    struct Case {
        int x, y, z;
    };
    // Each axis needs its own check. In this 2 by 2 level x = 2, z = 0 gives the flat index 2,
    // which is a real slot but belongs to the cell at x = 0, z = 1.
    for (Case c : {Case{-1, 0, 0}, Case{2, 0, 0}, Case{0, 1, 0}, Case{0, 0, 2}, Case{0, -1, 0}}) {
        engine::LogCapture log;
        EXPECT_EQ(level.CellAt(c.x, c.y, c.z), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tile Array Error"));
    }
}

TEST(TileLevelDef, InitialiseTilesNeedsAPositiveSize) {
    TileLevelDef level = Level(2, 3);
    // The same level is used for each bad size, so the 2 by 3 grid with its 6 cells must survive
    // all of them.
    for (auto [w, d, h] : {std::tuple{0, 1, 1}, std::tuple{1, -1, 1}, std::tuple{1, 1, 0}}) {
        EXPECT_FALSE(level.InitialiseTiles(w, d, h));
        EXPECT_EQ(level.width, 2);
        EXPECT_EQ(level.tiles.size(), 6u);
    }
    EXPECT_FALSE(TileLevelDef().IsInitialised());
    EXPECT_TRUE(level.IsInitialised());
}

TEST(TileLevelDef, CountsAndFindsKindsByLayer) {
    TileDatabase db = SmallDatabase();
    TileLevelDef level = Level(3, 1);
    auto crate = db.Find("tiles/Crate.json");
    auto grass = db.Find("tiles/Grass.json");
    // A second definition of the same kind in a lower layer of a later cell.
    auto crateFloor = MakeDef("tiles/CrateFloor.json", L::C_BASE, T::ET_CRATE);
    (*level.CellAt(1, 0, 0))[L::C_ITEM] = crate;
    (*level.CellAt(2, 0, 0))[L::C_ITEM] = crate;
    (*level.CellAt(1, 0, 0))[L::C_BASE] = crateFloor;
    (*level.CellAt(0, 0, 0))[L::C_BASE] = grass;

    // Only the layer asked for is counted: the base layer crate doesn't add to the two in the item
    // layer.
    EXPECT_EQ(level.CountTileType(T::ET_CRATE, L::C_ITEM), 2);
    EXPECT_EQ(level.CountTileType(T::ET_CRATE, L::C_BASE), 1);
    EXPECT_EQ(level.CountTileType(T::ET_GRASS, L::C_ITEM), 0);
    EXPECT_EQ(level.GetTileOfTypeInLevel(T::ET_CRATE), crateFloor); // lowest layer of the first cell with one
    EXPECT_EQ(level.GetTileOfTypeInLevel(T::ET_GRASS), grass);
    EXPECT_EQ(level.GetTileOfTypeInLevel(T::ET_BOMB), nullptr);
}

TEST(TileLevelDef, ReferenceAndTutorialLevelsByAssetName) {
    struct Case {
        const char* name;
        bool ref, tutorial;
    };
    // The two underscores must stand together: "TL__" counts even behind a folder and a prefix,
    // but "TL_x_" does not.
    const Case cases[] = {
        {"TL__first.txt", true, false},     {"levels/old_TL__x.txt", true, false}, {"levels/TL_001.txt", false, false},
        {"levels/TL_x_.txt", false, false}, {"levels/TL_TUT_01.txt", false, true}, {"", false, false},
    };
    for (const Case& c : cases) {
        TileLevelDef level;
        level.assetName = c.name;
        EXPECT_EQ(level.IsRefLevel(), c.ref) << c.name;
        EXPECT_EQ(level.IsTutorialLevel(), c.tutorial) << c.name;
    }
}

class FixEdgeWallsTest : public testing::Test {
protected:
    // Two different definitions let a test tell which wall is left after a move.
    std::shared_ptr<const TileDef> wall = MakeDef("tiles/LowWall.json", L::C_BASE, T::ET_LOW_WALL_SOLID);
    std::shared_ptr<const TileDef> other = MakeDef("tiles/HighWall.json", L::C_BASE, T::ET_HIGH_WALL_SOLID);
};

// Neighbouring cells share an edge, so the same wall could be written from either side.
// FixEdgeWalls settles on the WEST or NORTH side of the neighbour, and the moved wall wins over
// one already there.
TEST_F(FixEdgeWallsTest, EastAndSouthWallsMoveToTheirNeighbours) {
    TileLevelDef level = Level(3, 2);
    level.CellAt(0, 0, 0)->walls[Side(D::EAST)] = wall;
    level.CellAt(1, 0, 0)->walls[Side(D::SOUTH)] = wall;
    level.CellAt(1, 0, 1)->walls[Side(D::NORTH)] = other; // replaced by the moved wall
    level.FixEdgeWalls();
    EXPECT_EQ(level.CellAt(0, 0, 0)->walls[Side(D::EAST)], nullptr);
    EXPECT_EQ(level.CellAt(1, 0, 0)->walls[Side(D::WEST)], wall);
    EXPECT_EQ(level.CellAt(1, 0, 0)->walls[Side(D::SOUTH)], nullptr);
    EXPECT_EQ(level.CellAt(1, 0, 1)->walls[Side(D::NORTH)], wall);
}

// With no neighbour to the east or south there is no cell to take the wall, so it must stay rather
// than be dropped.
TEST_F(FixEdgeWallsTest, WallsOnTheLastColumnAndRowStay) {
    TileLevelDef level = Level(1, 2);
    level.CellAt(0, 0, 0)->walls[Side(D::EAST)] = wall;
    level.CellAt(0, 0, 1)->walls[Side(D::EAST)] = wall;
    level.CellAt(0, 0, 1)->walls[Side(D::SOUTH)] = other;
    level.CellAt(0, 0, 0)->walls[Side(D::WEST)] = other;
    TileLevelDef before = level;
    level.FixEdgeWalls();
    EXPECT_EQ(level, before);
}

TEST_F(FixEdgeWallsTest, ResizeShiftsCellsAndRefusesTooSmall) {
    TileLevelDef level = Level(2, 1);
    level.CellAt(0, 0, 0)->walls[Side(D::NORTH)] = wall;
    // The added column goes in at the low x side, so the old cell 0 becomes cell 1 and takes its
    // wall along.
    level.ResizeLevel(1, 0, 0, 0);
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.targetWidth, 3);
    EXPECT_EQ(level.tiles.size(), 3u);
    EXPECT_EQ(*level.CellAt(0, 0, 0), TileDefCell{});
    EXPECT_EQ(level.CellAt(1, 0, 0)->walls[Side(D::NORTH)], wall);

    TileLevelDef before = level;
    engine::LogCapture log;
    // The depth is 1, so taking a row away would leave none.
    level.ResizeLevel(0, 0, 0, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Failed to resize as already too small"));
    EXPECT_EQ(level, before);
}

TEST(TileLevelDef, SafeUniqueIDs) {
    for (const char* id : {"L001", "tut_01", "a-b", "Z"}) EXPECT_TRUE(TileLevelDef::IsSafeUniqueID(id)) << id;
    // Only letters, digits, '_' and '-' pass; an empty ID and a non-ASCII letter are refused too.
    for (const char* id : {"", "a b", "../x", "a/b", "é", "a.b", "a\nb"})
        EXPECT_FALSE(TileLevelDef::IsSafeUniqueID(id)) << id;
}

} // namespace
