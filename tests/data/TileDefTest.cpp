/*
 * Fixes what a single tile definition holds when new, which numbers its enums have, and how its
 * JSON text is read. One long text exercises the accepted forms of each kind of value, and a table
 * of bad texts pairs each mistake with the exact error it must log. Loading is all or nothing: on
 * failure the caller's definition keeps its former contents.
 */
#include "data/TileDef.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace {

using T = TileDef::eTile;

TEST(TileDef, NewDefinitionHasTheEditorDefaults) {
    TileDef def;
    EXPECT_EQ(def.cellType, TileDefCell::eCellType::C_BASE);
    EXPECT_EQ(def.tileType, T::ET_EMPTY);
    EXPECT_EQ(def.direction, TileDef::eDirection::NONE);
    EXPECT_EQ(def.feature, TileDef::eFeature::NONE);
    // A new definition covers one cell, its own origin, rather than having an empty shape.
    ASSERT_EQ(def.shape.size(), 1u);
    EXPECT_EQ(def.shape[0], (engine::Vector2{0, 0}));
    EXPECT_TRUE(def.moveSound.IsEmpty());
    EXPECT_TRUE(def.effectSounds.empty());
    EXPECT_FALSE(def.isFlamable);
    EXPECT_EQ(def.burnRange, 0);
}

// Definitions may give an enum as a bare number, as the rocket text below does with 107.
// Renumbering a kind would therefore change the meaning of existing files without any error.
TEST(TileDef, EnumsKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(T::ET_PAVINGS), 5);
    EXPECT_EQ(static_cast<int>(T::ET_BIGBOMB), 111);
    EXPECT_EQ(static_cast<int>(T::ET_HIGH_FENCE), 302);
    EXPECT_EQ(static_cast<int>(TileDef::eFeature::WALL), 300);
    EXPECT_EQ(static_cast<int>(TileDef::eDirection::WEST), 4);
    EXPECT_EQ(TileDef::TileKinds().Name(T::ET_FIREWORK_ROCKET), "ET_FIREWORK_ROCKET");
    T kind{};
    // Parse takes digits as well as names, but only for numbers the enum has: 104 is a kind, while
    // 6 falls in the gap between 5 and 100.
    EXPECT_TRUE(TileDef::TileKinds().Parse("104", kind));
    EXPECT_EQ(kind, T::ET_FLINT);
    EXPECT_FALSE(TileDef::TileKinds().Parse("6", kind));
    EXPECT_TRUE(TileDef::IsWallKind(T::ET_LOW_WALL_SOLID));
    EXPECT_FALSE(TileDef::IsWallKind(T::ET_BIGBOMB));
}

TEST(TileDef, ReadsEveryKindOfField) {
    // The text mixes the accepted forms on purpose: a comment before the object, enums by name and
    // by number, and sounds as an object or as a plain string.
    const char* text = R"(// a rocket
    {
      "cellType": "C_ITEM", "tileType": 107, "direction": "SOUTH", "feature": "ROCKET",
      "visualTemplate": "templates/tiles/Rocket.json", "icon": "icons/Rocket",
      "shape": [[0, 0], [1, 0]],
      "isFlamable": true, "burnThreshold": 0.5, "burnDuration": 5, "burnRange": 4,
      "explodeAfterBurn": true, "explosionRange": 4, "explosionIntensity": 20.5,
      "moveSound": "MoveWood",
      "effectSounds": [{"sounds": "BANG", "volume": 0.5}, "FUSE", {"sounds": "LOOP", "looping": true}]
    })";
    engine::LogCapture log;
    TileDef def;
    ASSERT_TRUE(TileDef::LoadFromText(text, "tiles/Rocket.json", def)) << FirstError(log);
    EXPECT_EQ(def.name, "tiles/Rocket.json");
    EXPECT_EQ(def.cellType, TileDefCell::eCellType::C_ITEM);
    EXPECT_EQ(def.tileType, T::ET_FIREWORK_ROCKET);
    EXPECT_EQ(def.direction, TileDef::eDirection::SOUTH);
    EXPECT_EQ(def.feature, TileDef::eFeature::ROCKET);
    EXPECT_EQ(def.shape.size(), 2u);
    EXPECT_FLOAT_EQ(def.burnDuration, 5);
    EXPECT_EQ(def.burnRange, 4);
    EXPECT_FLOAT_EQ(def.explosionIntensity, 20.5f);
    EXPECT_EQ(def.moveSound.sounds, "MoveWood");
    ASSERT_EQ(def.effectSounds.size(), 3u);
    EXPECT_FLOAT_EQ(def.effectSounds[0].volume, 0.5f);
    // A plain string entry sets only the sound names; volume and looping need the object form.
    EXPECT_EQ(def.effectSounds[1].sounds, "FUSE");
    EXPECT_TRUE(def.effectSounds[2].looping);
    // The text doesn't mention isStatic, so this checks that an absent key keeps its default.
    EXPECT_FALSE(def.isStatic);
}

// The name becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits and underscores; GoogleTest rejects others.
struct BadDef {
    const char* name;
    const char* text;
    const char* error;
};

class TileDefRefusal : public testing::TestWithParam<BadDef> {};

TEST_P(TileDefRefusal, RefusesTheWholeFileWithFileAndLine) {
    engine::LogCapture log;
    TileDef def;
    // The icon serves as a mark: it would be lost if a failed load had reset or replaced the
    // definition.
    def.icon = "untouched";
    EXPECT_FALSE(TileDef::LoadFromText(GetParam().text, "tiles/Bad.json", def));
    // The whole message is compared, so the path, the line and the wording are all part of what
    // callers can rely on.
    EXPECT_EQ(FirstError(log), GetParam().error);
    EXPECT_EQ(def.icon, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileDefRefusal,
    testing::Values(
        BadDef{"BurnRangeAboveFour", "{\n\"burnRange\": 5\n}",
               "tiles/Bad.json:2: \"burnRange\" is 5; it must be 0 to 4"},
        BadDef{"NegativeExplosionRange", "{\n\n\"explosionRange\": -1}",
               "tiles/Bad.json:3: \"explosionRange\" is -1; it must be 0 to 4"},
        BadDef{"BurnDurationOverflows", "{\n\"burnDuration\": 1e309}",
               "tiles/Bad.json:2: number overflow parsing '1e309'"},
        BadDef{"NegativeBurnDuration", "{\"burnDuration\": -1}",
               "tiles/Bad.json:1: \"burnDuration\" must not be negative"},
        BadDef{"NegativeExplosionDuration", "{\"isFlamable\": true,\n \"explosionDuration\": -0.5}",
               "tiles/Bad.json:2: \"explosionDuration\" must not be negative"},
        BadDef{"InsulationAboveOne", "{\"wallHeatInsulation\": 1.5}",
               "tiles/Bad.json:1: \"wallHeatInsulation\" is 1.5; it must be 0 to 1"},
        BadDef{"NegativeInsulation", "{\n\"wallHeatInsulation\": -0.25}",
               "tiles/Bad.json:2: \"wallHeatInsulation\" is -0.25; it must be 0 to 1"},
        BadDef{"UnknownKey", "{\n  // the kind\n  \"tileType\": \"ET_CRATE\",\n  \"colour\": 3\n}",
               "tiles/Bad.json:4: unknown key \"colour\""},
        BadDef{"BoolAsNumber", "{\"isFlamable\": 1}", "tiles/Bad.json:1: \"isFlamable\" must be true or false"},
        BadDef{"IntAsFraction", "{\"burnRange\": 1.5}", "tiles/Bad.json:1: \"burnRange\" must be a whole number"},
        BadDef{"FloatAsString", "{\"burnThreshold\": \"1\"}", "tiles/Bad.json:1: \"burnThreshold\" must be a number"},
        BadDef{"UnknownKind", "{\"tileType\": \"ET_DRAGON\"}",
               "tiles/Bad.json:1: \"tileType\" has an unknown value \"ET_DRAGON\""},
        BadDef{"KindOutsideTheEnum", "{\"tileType\": 6}", "tiles/Bad.json:1: \"tileType\" has an unknown value 6"},
        BadDef{"CellTypeCount", "{\"cellType\": \"C_COUNT\"}",
               "tiles/Bad.json:1: \"cellType\" has an unknown value \"C_COUNT\""},
        BadDef{"DirectionAsBool", "{\"direction\": true}",
               "tiles/Bad.json:1: \"direction\" must be a name or a number"},
        BadDef{"UnsafeTemplate", "{\"visualTemplate\": \"../../etc/passwd\"}",
               "tiles/Bad.json:1: \"visualTemplate\" is not a safe asset name: \"../../etc/passwd\""},
        BadDef{"SoundUnknownKey", "{\"effectSounds\": [\n{\"sounds\": \"A\"},\n{\"sound\": \"B\"}]}",
               "tiles/Bad.json:3: unknown key \"sound\""},
        BadDef{"SoundWrongType", "{\"moveSound\": 3}",
               "tiles/Bad.json:1: a sound must be an object or a string of sound names"},
        BadDef{"ShapeNotPairs", "{\"shape\": [[0, 0], [1]]}", "tiles/Bad.json:1: \"shape\" must be an array of [x, y]"},
        BadDef{"NotAnObject", "[1, 2]", "tiles/Bad.json:1: expected an object"},
        BadDef{"SyntaxError", "{\n\"burnRange\": 2,\n}",
               "tiles/Bad.json:3: syntax error while parsing object key - "
               "unexpected '}'; expected string literal"}),
    [](const testing::TestParamInfo<BadDef>& info) { return std::string(info.param.name); });

} // namespace
