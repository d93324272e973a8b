/*
 * Reads and writes levels in their text format and checks that both directions agree. A complete
 * sample level is loaded and compared field by field, then levels are written, read again and
 * compared whole. Names in the text are resolved through a small tile database, and cells are
 * checked against the pointers that same database returns. The table at the end pairs bad texts
 * with the exact message and line they must give, and a refused load must leave the caller's level
 * untouched.
 */
#include "data/TileLevelFile.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace {

using D = TileDef::eDirection;
using L = TileDefCell::eCellType;
using T = TileDef::eTile;

// Turns a direction into the index of its slot in a cell's walls.
constexpr std::size_t Side(D d) { return static_cast<std::size_t>(d); }

const char* const kGoodLevel = R"(// A small level with every part of the format.
levelName: Two Crates
uniqueID: T_two-crates
size: 3 2
moves: 4
delayToFinish: 1.5
goal: EG_ITEMS_BURNED 2 ET_CRATE
goal: EG_ITEMS_INTACT 1 ET_ROCK
rated: true
difficultyRating: 6
funFactor: 8
lastModified: 1234567890123

legend:
g = tiles/Grass.json
_ = tiles/Gap.json
d = tiles/DryGrass.json
c = tiles/Crate.json
# = tiles/Rock.json

layer base:
gg_
ggg

layer aux:
.d.
dd.

layer item:
c.#
.c.

walls:
0 0 EAST tiles/LowWall.json
2 1 SOUTH tiles/LowWall.json
1 0 NORTH tiles/LowWall.json
)";

class TileLevelFileTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with its own database. Cells
    // are compared by pointer, so a test has to load and look up through the same one.
    TileDatabase db = SmallDatabase();
};

TEST_F(TileLevelFileTest, ReadsEveryPartOfAGoodLevel) {
    engine::LogCapture log;
    TileLevelDef level;
    ASSERT_TRUE(TileLevelFile::LoadFromText(kGoodLevel, "levels/TL_two.txt", db, level)) << FirstError(log);
    // A successful load must also be a quiet one: an error that is logged but not acted on would
    // fail here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    EXPECT_EQ(level.assetName, "levels/TL_two.txt");
    EXPECT_EQ(level.levelName, "Two Crates");
    EXPECT_EQ(level.uniqueID, "T_two-crates");
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.depth, 2);
    EXPECT_EQ(level.height, 1);
    // The format's size line fills the target size too; the sample has no separate line for it.
    EXPECT_EQ(level.targetWidth, 3);
    EXPECT_EQ(level.targetDepth, 2);
    EXPECT_EQ(level.targetHeight, 1);
    EXPECT_EQ(level.moves, 4);
    EXPECT_FLOAT_EQ(level.delayToFinish, 1.5f);
    ASSERT_EQ(level.goals.size(), 2u);
    EXPECT_EQ(level.goals[0], (TileLevelDef::Goal{TileLevelDef::eGoal::EG_ITEMS_BURNED, 2, T::ET_CRATE}));
    EXPECT_EQ(level.goals[1], (TileLevelDef::Goal{TileLevelDef::eGoal::EG_ITEMS_INTACT, 1, T::ET_ROCK}));
    EXPECT_TRUE(level.rated);
    EXPECT_EQ(level.difficultyRating, 6);
    EXPECT_EQ(level.funFactor, 8);
    // This value is far above 2147483647, so the field and its parsing need 64 bits.
    EXPECT_EQ(level.lastModified, 1234567890123);
    ASSERT_EQ(level.tiles.size(), 6u);

    EXPECT_EQ((*level.CellAt(0, 0, 0))[L::C_BASE], db.Find("tiles/Grass.json"));
    // The first base row is "gg_", so x = 2, z = 0 holds the gap. CellAt takes y in the middle,
    // and it is 0 throughout this flat level.
    EXPECT_EQ((*level.CellAt(2, 0, 0))[L::C_BASE], db.Find("tiles/Gap.json"));
    EXPECT_EQ((*level.CellAt(1, 0, 0))[L::C_AUX_BASE], db.Find("tiles/DryGrass.json"));
    EXPECT_EQ((*level.CellAt(0, 0, 0))[L::C_AUX_BASE], nullptr);
    EXPECT_EQ((*level.CellAt(0, 0, 0))[L::C_ITEM], db.Find("tiles/Crate.json"));
    EXPECT_EQ((*level.CellAt(2, 0, 0))[L::C_ITEM], db.Find("tiles/Rock.json"));
    // The second item row ".c." puts this crate at x = 1, z = 1; with the one in "c.#" that makes
    // the two counted below.
    EXPECT_EQ((*level.CellAt(1, 0, 1))[L::C_ITEM], db.Find("tiles/Crate.json"));
    EXPECT_EQ(level.CountTileType(T::ET_CRATE, L::C_ITEM), 2);

    // The EAST wall between columns 0 and 1 is stored as the WEST wall of column 1; the SOUTH wall of the
    // last row stays where it is.
    auto wall = db.Find("tiles/LowWall.json");
    EXPECT_EQ(level.CellAt(0, 0, 0)->walls[Side(D::EAST)], nullptr);
    EXPECT_EQ(level.CellAt(1, 0, 0)->walls[Side(D::WEST)], wall);
    EXPECT_EQ(level.CellAt(2, 0, 1)->walls[Side(D::SOUTH)], wall);
    EXPECT_EQ(level.CellAt(1, 0, 0)->walls[Side(D::NORTH)], wall);
}

// The first load has already moved the EAST wall to its neighbour, so what is written is the
// settled form. Reading it back must therefore change nothing.
TEST_F(TileLevelFileTest, WrittenLevelReadsBackEqual) {
    TileLevelDef level;
    ASSERT_TRUE(TileLevelFile::LoadFromText(kGoodLevel, "levels/TL_two.txt", db, level));
    std::string written = TileLevelFile::Write(level);
    engine::LogCapture log;
    TileLevelDef again;
    // The same asset name is passed again because it comes from this argument and not from the
    // text; another name would be stored in the second level.
    ASSERT_TRUE(TileLevelFile::LoadFromText(written, "levels/TL_two.txt", db, again)) << FirstError(log) << "\n"
                                                                                      << written;
    EXPECT_EQ(again, level) << written;
}

// Builds a level by hand to cover what the sample lacks: a second grid level, with an item and a
// wall on it.
TEST_F(TileLevelFileTest, StackedLevelRoundTrips) {
    TileLevelDef level;
    level.assetName = "levels/stacked.txt";
    level.uniqueID = "stacked";
    // 0.1 has no exact binary form, so the writer must give enough digits for the reader to arrive
    // at the same float.
    level.delayToFinish = 0.1f;
    ASSERT_TRUE(level.InitialiseTiles(2, 1, 2));
    // The target size is set to the real size because that is what loading gives; other values
    // would not survive the round trip.
    level.targetWidth = 2;
    level.targetDepth = 1;
    level.targetHeight = 2;
    (*level.CellAt(1, 1, 0))[L::C_ITEM] = db.Find("tiles/Crate.json");
    // Only the longer form "x y z SIDE" can place a wall on the upper grid level. NORTH is a side
    // that loading leaves alone; an EAST wall in this cell would come back as the WEST wall of its
    // neighbour and break the comparison.
    level.CellAt(0, 1, 0)->walls[Side(D::NORTH)] = db.Find("tiles/LowWall.json");
    std::string written = TileLevelFile::Write(level);
    TileLevelDef again;
    ASSERT_TRUE(TileLevelFile::LoadFromText(written, "levels/stacked.txt", db, again)) << written;
    EXPECT_EQ(again, level) << written;
}

TEST_F(TileLevelFileTest, RefusesAUniqueIDThatAnotherLevelHas) {
    // The sample's own ID is in the set and the text is otherwise good, so the clash is the only
    // reason to refuse it.
    std::set<std::string> taken{"other", "T_two-crates"};
    engine::LogCapture log;
    TileLevelDef level;
    level.levelName = "untouched";
    // The set is an optional last argument. The other loads leave it out, which is why the sample
    // can be read twice in the round trip test without clashing with itself.
    EXPECT_FALSE(TileLevelFile::LoadFromText(kGoodLevel, "levels/TL_two.txt", db, level, &taken));
    EXPECT_EQ(FirstError(log), "levels/TL_two.txt:3: the uniqueID \"T_two-crates\" is already used by another level");
    EXPECT_EQ(level.levelName, "untouched");
}

// As the suffix of a test's name, the first field must be unique and free of spaces and
// punctuation other than underscores.
struct BadLevel {
    const char* name;
    const char* text;
    const char* error;
};

class TileLevelFileRefusal : public testing::TestWithParam<BadLevel> {};

TEST_P(TileLevelFileRefusal, RefusesTheWholeFileWithFileAndLine) {
    const BadLevel& c = GetParam();
    // This fixture doesn't derive from TileLevelFileTest, since it needs the parameter base class,
    // so it makes its own database.
    TileDatabase db = SmallDatabase();
    engine::LogCapture log;
    TileLevelDef level;
    level.levelName = "untouched";
    EXPECT_FALSE(TileLevelFile::LoadFromText(c.text, "bad.txt", db, level));
    EXPECT_EQ(FirstError(log), c.error);
    EXPECT_EQ(level.levelName, "untouched");
    // Many of the cases fail only after a good size line has been read, for instance at a grid
    // row. The grid must still not reach the caller's level.
    EXPECT_FALSE(level.IsInitialised());
}

// A macro is needed because the compiler joins adjacent string literals, which it can't do with
// variables. "size: 2 1" means that each grid in the table needs one row of two characters. Adding
// a line here shifts the line numbers expected by the cases that use it.
#define HEAD "uniqueID: L1\nsize: 2 1\n"                               // lines 1 and 2
#define LEGEND "legend:\ng = tiles/Grass.json\nc = tiles/Crate.json\n" // lines 3 to 5

INSTANTIATE_TEST_SUITE_P(
    Cases, TileLevelFileRefusal,
    testing::Values(
        BadLevel{"ZeroSize", "uniqueID: L1\nsize: 0 2\n", "bad.txt:2: the size must be positive"},
        BadLevel{"NegativeSize", "uniqueID: L1\nsize: 3 -1\n", "bad.txt:2: the size must be positive"},
        BadLevel{"ZeroHeight", "uniqueID: L1\nsize: 3 1 0\n", "bad.txt:2: the size must be positive"},
        BadLevel{"HugeSize", "uniqueID: L1\nsize: 100000 100000\n",
                 "bad.txt:2: the size is too big (at most 64 by 64 by 8)"},
        BadLevel{"SizeNotNumbers", "uniqueID: L1\nsize: three\n",
                 "bad.txt:2: expected \"size: width depth\" or \"size: width depth height\""},
        BadLevel{"NoSize", "uniqueID: L1\n", "bad.txt:1: the level has no \"size\""},
        BadLevel{"TooFewRows", HEAD LEGEND "layer base:\n", "bad.txt:6: layer base has 0 rows; the size needs 1"},
        BadLevel{"TooManyRows", HEAD LEGEND "layer base:\ngg\ngg\n",
                 "bad.txt:6: layer base has 2 rows; the size needs 1"},
        BadLevel{"RowTooShort", HEAD LEGEND "layer base:\ng\n",
                 "bad.txt:7: the row has 1 characters; the size needs 2"},
        BadLevel{"RowTooLong", HEAD LEGEND "layer base:\nggg\n",
                 "bad.txt:7: the row has 3 characters; the size needs 2"},
        BadLevel{"UnknownLegendCharacter", HEAD LEGEND "layer base:\ngx\n",
                 "bad.txt:7: unknown legend character 'x' in column 1"},
        BadLevel{"MissingDefinition", HEAD "legend:\nn = tiles/Nothing.json\n",
                 "bad.txt:4: unknown tile definition \"tiles/Nothing.json\""},
        BadLevel{"LegendCharacterTwice", HEAD "legend:\ng = tiles/Grass.json\ng = tiles/Crate.json\n",
                 "bad.txt:5: legend character 'g' is given twice"},
        BadLevel{"DotInLegend", HEAD "legend:\n. = tiles/Grass.json\n",
                 "bad.txt:4: '.' cannot stand for a tile ('.' is an empty layer; ':', '/', '=' are taken)"},
        BadLevel{"EmptyUniqueID", "uniqueID:\nsize: 2 1\n", "bad.txt:1: the uniqueID is empty"},
        BadLevel{"NoUniqueID", "size: 2 1\n", "bad.txt:1: the level has no \"uniqueID\""},
        BadLevel{"UniqueIDWithSlash", "uniqueID: ../saves\nsize: 2 1\n",
                 "bad.txt:1: the uniqueID \"../saves\" may hold only letters, digits, '_' and '-'"},
        BadLevel{"UniqueIDWithSpace", "uniqueID: level one\nsize: 2 1\n",
                 "bad.txt:1: the uniqueID \"level one\" may hold only letters, digits, '_' and '-'"},
        BadLevel{"UniqueIDTwice", "uniqueID: A\nuniqueID: B\n",
                 "bad.txt:2: \"uniqueID\" is given twice (first on line 1)"},
        BadLevel{"NegativeDelay", HEAD "delayToFinish: -1\n", "bad.txt:3: \"delayToFinish\" must not be negative"},
        BadLevel{"DelayNotANumber", HEAD "delayToFinish: soon\n",
                 "bad.txt:3: \"delayToFinish\" must be a number of seconds"},
        BadLevel{"MovesNotANumber", HEAD "moves: many\n", "bad.txt:3: \"moves\" must be a whole number"},
        BadLevel{"MovesFraction", HEAD "moves: 2.5\n", "bad.txt:3: \"moves\" must be a whole number"},
        BadLevel{"RatingAboveTen", HEAD "funFactor: 11\n",
                 "bad.txt:3: \"funFactor\" must be a whole number from 0 to 10"},
        BadLevel{"RatedNotBool", HEAD "rated: yes\n", "bad.txt:3: \"rated\" must be true or false"},
        BadLevel{"UnknownKey", HEAD "colour: red\n", "bad.txt:3: unknown key \"colour\""},
        BadLevel{"NotAKeyLine", HEAD "just words\n", "bad.txt:3: expected \"key: value\" or a section header"},
        BadLevel{"UnknownGoalKind", HEAD "goal: EG_WIN 1 ET_CRATE\n", "bad.txt:3: unknown goal kind \"EG_WIN\""},
        BadLevel{"UnknownGoalTile", HEAD "goal: EG_ITEMS_BURNED 1 ET_DRAGON\n",
                 "bad.txt:3: unknown tile kind \"ET_DRAGON\""},
        BadLevel{"NegativeGoal", HEAD "goal: EG_ITEMS_BURNED -1 ET_CRATE\n",
                 "bad.txt:3: a goal's target must be a number, 0 or more and below 2147483648"},
        // The game counts towards a target in an int: 3e9 could never be reached.
        BadLevel{"GoalBeyondAnInt", HEAD "goal: EG_ITEMS_BURNED 3e9 ET_CRATE\n",
                 "bad.txt:3: a goal's target must be a number, 0 or more and below 2147483648"},
        BadLevel{"ItemInBaseLayer", HEAD LEGEND "layer base:\ngc\n",
                 "bad.txt:7: \"tiles/Crate.json\" is a C_ITEM definition, placed in layer base"},
        BadLevel{"GroundInItemLayer", HEAD LEGEND "layer item:\ng.\n",
                 "bad.txt:7: \"tiles/Grass.json\" is a C_BASE definition, placed in layer item"},
        BadLevel{"WallInALayer", HEAD "legend:\nw = tiles/LowWall.json\nlayer base:\nw.\n",
                 "bad.txt:6: \"tiles/LowWall.json\" is a wall; walls belong in the wall list"},
        BadLevel{"ItemInWallList", HEAD "walls:\n0 0 NORTH tiles/Crate.json\n",
                 "bad.txt:4: \"tiles/Crate.json\" is not a wall; it belongs in layer item"},
        BadLevel{"WallOutside", HEAD "walls:\n2 0 WEST tiles/LowWall.json\n",
                 "bad.txt:4: the wall's cell (2, 0) is outside the level"},
        BadLevel{"WallSideNone", HEAD "walls:\n0 0 NONE tiles/LowWall.json\n",
                 "bad.txt:4: a wall's side must be NORTH, EAST, SOUTH or WEST, not \"NONE\""},
        BadLevel{"WallMissingDefinition", HEAD "walls:\n0 0 NORTH tiles/Nothing.json\n",
                 "bad.txt:4: unknown tile definition \"tiles/Nothing.json\""},
        BadLevel{"WallBadLine", HEAD "walls:\n0 NORTH tiles/LowWall.json\n",
                 "bad.txt:4: expected a wall \"x z SIDE tileDefName\" or \"x y z SIDE tileDefName\""},
        BadLevel{"SameBoundaryTwice", HEAD "walls:\n0 0 EAST tiles/LowWall.json\n1 0 WEST tiles/LowWall.json\n",
                 "bad.txt:5: this wall stands where the wall of line 4 stands"},
        BadLevel{"UnknownLayer", HEAD "layer sky:\n",
                 "bad.txt:3: expected \"layer base:\", \"layer aux:\" or "
                 "\"layer item:\", optionally with a grid level"},
        BadLevel{"LayerTwice", HEAD LEGEND "layer base:\ngg\nlayer base:\ngg\n",
                 "bad.txt:8: layer base 0 is given twice (first on line 6)"},
        BadLevel{"LayerAboveHeight", HEAD LEGEND "layer base 1:\ngg\n",
                 "bad.txt:6: layer base 1 lies above the level's height 1"},
        BadLevel{"TextAfterAGrid", HEAD LEGEND "layer base:\ngg\n\nmoves: 3\n",
                 "bad.txt:9: expected a section header (\"legend:\", \"layer ...:\" or \"walls:\")"}),
    [](const testing::TestParamInfo<BadLevel>& info) { return std::string(info.param.name); });

} // namespace
