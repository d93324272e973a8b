/*
 * Loads the palette of tile definitions, first from the shipped JSON list and then from short
 * texts held in memory. The in-memory cases give LoadFromText a callback that looks up each listed
 * name in a map, so they need no asset files. Together they fix the list order, lookup by name and
 * the refusal of duplicates, and require that a refused list leaves the caller's database as it
 * was.
 */
#include "data/TileDatabase.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/SystemVariables.h"

namespace {

using L = TileDefCell::eCellType;
using T = TileDef::eTile;

TEST(TileDatabase, ShippedPaletteCoversEveryKind) {
    engine::LogCapture log;
    TileDatabase db;
    ASSERT_TRUE(TileDatabase::Load("tiles/TileDatabase.json", db)) << FirstError(log);
    ASSERT_GE(db.tiles.size(), 3u);
    // The head of the shipped list must be the empty definitions, one for each layer in enum
    // order, since the index is cast straight to the cell type.
    for (int layer = 0; layer < TileDefCell::kLayerCount; ++layer) {
        EXPECT_EQ(db.tiles[layer]->tileType, T::ET_EMPTY);
        EXPECT_EQ(db.tiles[layer]->cellType, static_cast<L>(layer));
    }
    std::set<T> kinds;
    // A set counts rockets that face the same way once, so the size of 4 below needs four
    // different directions.
    std::set<TileDef::eDirection> rocketDirections;
    for (const auto& def : db.tiles) {
        kinds.insert(def->tileType);
        if (def->tileType != T::ET_EMPTY) {
            EXPECT_FALSE(def->visualTemplate.empty()) << def->name;
        }
        if (def->feature == TileDef::eFeature::ROCKET) rocketDirections.insert(def->direction);
    }
    for (int value : {0, 1, 2, 3, 4, 5, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 300, 301, 302})
        EXPECT_TRUE(kinds.count(static_cast<T>(value))) << value;
    EXPECT_EQ(rocketDirections.size(), 4u);
    EXPECT_EQ(db.Find("tiles/Crate.json")->tileType, T::ET_CRATE);
    // An unlisted name gives null, so the result of Find has to be tested before use.
    EXPECT_EQ(db.Find("tiles/Nothing.json"), nullptr);
}

class TileDatabaseText : public testing::Test {
protected:
    // The crate is broken on purpose: its burnRange of 9, on the second line, is above the limit
    // of 4.
    std::map<std::string, std::string> files{
        {"tiles/Grass.json", R"({"tileType": "ET_GRASS"})"},
        {"tiles/Crate.json", "{\"cellType\": \"C_ITEM\",\n\"burnRange\": 9}"},
    };
    // Returning false for a name outside the map is what produces the "cannot read tile
    // definition" error.
    TileDatabase::TextSource source = [this](std::string_view name, std::string& text) {
        auto it = files.find(std::string(name));
        if (it == files.end()) return false;
        text = it->second;
        return true;
    };
};

TEST_F(TileDatabaseText, ListsDefinitionsInOrderByName) {
    TileDatabase db;
    ASSERT_TRUE(TileDatabase::LoadFromText(R"({"tiles": ["tiles/Grass.json"]})", "db.json", source, db));
    ASSERT_EQ(db.tiles.size(), 1u);
    EXPECT_EQ(db.tiles[0]->name, "tiles/Grass.json");
    // Add goes by name: a second Grass is turned down even though it is a new object.
    EXPECT_FALSE(db.Add(MakeDef("tiles/Grass.json", L::C_BASE, T::ET_GRASS)));
    EXPECT_TRUE(db.Add(MakeDef("tiles/Mud.json", L::C_AUX_BASE, T::ET_MUD)));
}

TEST_F(TileDatabaseText, RefusesTheWholeListWithFileAndLine) {
    struct Case {
        const char* text;
        // A refused definition logs two errors in this order: its own file and line, then the line
        // of the list that named it.
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"{\"tiles\": [\n\"tiles/Grass.json\",\n\"tiles/Grass.json\"]}",
         {"db.json:3: tile definition \"tiles/Grass.json\" is listed twice"}},
        {"{\"tiles\": [\"tiles/Grass.json\",\n\"tiles/Rock.json\"]}",
         {"db.json:2: cannot read tile definition \"tiles/Rock.json\""}},
        {"{\"tiles\": [\n\"tiles/Crate.json\"]}",
         {"tiles/Crate.json:2: \"burnRange\" is 9; it must be 0 to 4",
          "db.json:2: tile definition \"tiles/Crate.json\" is refused"}},
        {"{\"tiles\": [\"../secret.json\"]}", {"db.json:1: \"../secret.json\" is not a safe asset name"}},
        {"{}", {"db.json:1: \"tiles\" is missing"}},
        {"{\"tiles\": [], \"extra\": 1}", {"db.json:1: unknown key \"extra\""}},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        TileDatabase db;
        // One entry is there beforehand, so a database that was cleared or partly filled shows up.
        // In the first case a valid Grass comes before the duplicate, yet it must not be added.
        db.Add(MakeDef("tiles/Kept.json", L::C_BASE, T::ET_GRASS));
        EXPECT_FALSE(TileDatabase::LoadFromText(c.text, "db.json", source, db)) << c.text;
        std::vector<std::string> errors;
        // Entries of all levels are collected, so an additional warning would also fail the
        // comparison.
        for (const auto& e : log.entries) errors.push_back(e.text);
        EXPECT_EQ(errors, c.errors) << c.text;
        ASSERT_EQ(db.tiles.size(), 1u);
        EXPECT_EQ(db.tiles[0]->name, "tiles/Kept.json");
    }
}

} // namespace
