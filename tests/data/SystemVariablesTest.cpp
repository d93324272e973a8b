/*
 * Checks the settings in four steps: the defaults of a new object, a partial file laid over them,
 * the shipped file, and a table of texts that must be refused. A load fills the object it is given
 * and returns true, or returns false, leaves the object as it was and logs an error with file and
 * line. FirstError reads that error from a LogCapture, which has to exist before the load starts.
 */
#include "data/SystemVariables.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace {

// These values also stand in for fields that a file leaves out, so changing a default changes what
// partial files give.
TEST(SystemVariables, NewAssetHoldsTheEditorDefaults) {
    SystemVariables s;
    EXPECT_EQ(s.version, "1.0.0");
    EXPECT_FLOAT_EQ(s.dragThreshold, 0.1f);
    EXPECT_FLOAT_EQ(s.minDragThreshold, 0.1f);
    EXPECT_FLOAT_EQ(s.moveTime, 0.75f);
    EXPECT_FLOAT_EQ(s.sparkHeatLevel, 10);
    EXPECT_EQ(s.sparkHeatFrameCount, 2);
    EXPECT_EQ(s.moveTween, 0);
    EXPECT_TRUE(s.canDragWhenBurning.empty());
    EXPECT_TRUE(s.explosionRate.Empty());
    EXPECT_FLOAT_EQ(s.sparkOfsetToWall, 0.45f);
    EXPECT_FLOAT_EQ(s.radiusOuterHeatLevelScale, 0.5f);
    EXPECT_FLOAT_EQ(s.exitTransitionDelay, 1);
    EXPECT_FLOAT_EQ(s.noMovesCheckTime, 0.1f);
    EXPECT_FLOAT_EQ(s.skippedLevelEndTime, 2);
    EXPECT_FLOAT_EQ(s.EOGRatingShowDelay, 1);
    EXPECT_FLOAT_EQ(s.gameMusicStartDelay, 2);
    EXPECT_FLOAT_EQ(s.levelSuccessMusicStartDelay, 1.5f);
    EXPECT_FLOAT_EQ(s.levelGameOverMusicStartDelay, 1.5f);
    EXPECT_FLOAT_EQ(s.bigFireMaxVolumeAt, 3);
    for (const SoundDef* sound :
         {&s.soundSelect, &s.soundProceed, &s.soundCancel, &s.levelCompleteSFX, &s.goalCompleteSFX})
        EXPECT_EQ(*sound, SoundDef{});
    EXPECT_TRUE(s.levelsMusic.empty());
    EXPECT_TRUE(s.titleScreenMusic.empty());
    // The rocket values start at zero, so a file has to set fuse time, acceleration and top speed
    // itself. The test of the shipped settings requires all three to be above zero.
    for (float rocket : {s.rocketFuseTime, s.rocketAcceleration, s.rocketTopSpeed, s.rocketLookAheadFraction})
        EXPECT_EQ(rocket, 0);
    EXPECT_FLOAT_EQ(s.startDelay, 1);
    EXPECT_FLOAT_EQ(s.exitDelay, 0);
    for (float d : {s.offscreenDistance, s.offscreenDistanceExit}) EXPECT_FLOAT_EQ(d, 15);
    for (float two : {s.tweenTime, s.tweenTimeExit, s.angleScale, s.angleScaleExit}) EXPECT_FLOAT_EQ(two, 2);
    for (float zero : {s.angleOffset, s.angleOffsetExit}) EXPECT_FLOAT_EQ(zero, 0);
    for (float one : {s.scalarX, s.scalarY, s.delayScalarX, s.delayScalarY, s.scalarXExit, s.scalarYExit,
                      s.delayScalarXExit, s.delayScalarYExit})
        EXPECT_FLOAT_EQ(one, 1);
    for (int ease : {s.easeX, s.easeY, s.easeXExit, s.easeYExit}) EXPECT_EQ(ease, 0);
    EXPECT_EQ(s.startingSparkCount, 50);
    EXPECT_EQ(s.startingSkipCount, 5);
    EXPECT_EQ(s.thumbnailSize, 256);
    EXPECT_FALSE(s.showHeatLevels);
    EXPECT_FLOAT_EQ(s.debugHeatLevelViewScale, 1);
    EXPECT_EQ(s.hardLevelRatingThreshold, 7);
}

TEST(SystemVariables, MissingFieldsKeepTheirDefaults) {
    SystemVariables s;
    // A tile kind may be given by name or by number: 110 is read as ET_ORIGAMI_BIRD. The curve is
    // a list of [time, value] keys, here falling from 1 at time 0 to 0 at time 1.
    ASSERT_TRUE(SystemVariables::LoadFromText(R"({"moveTime": 0.5, "levelsMusic": ["A", "B"],
        "canDragWhenBurning": ["ET_CANDLE", 110], "explosionRate": [[0, 1], [1, 0]],
        "soundSelect": {"sounds": "CLICK", "pitch": 1.2}})",
                                              "settings/S.json", s));
    EXPECT_FLOAT_EQ(s.moveTime, 0.5f);
    EXPECT_EQ(s.levelsMusic, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(s.canDragWhenBurning,
              (std::vector<TileDef::eTile>{TileDef::eTile::ET_CANDLE, TileDef::eTile::ET_ORIGAMI_BIRD}));
    // Halfway between the keys (0, 1) and (1, 0) the curve gives 0.5.
    EXPECT_FLOAT_EQ(s.explosionRate.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(s.soundSelect.sounds, "CLICK");
    EXPECT_FLOAT_EQ(s.soundSelect.pitch, 1.2f);
    // Neither this field nor the next is in the text, so both keep their defaults.
    EXPECT_FLOAT_EQ(s.tweenTime, 2);
    EXPECT_EQ(s.startingSparkCount, 50);
}

TEST(SystemVariables, ShippedSettingsLoadAndLetRocketsFly) {
    engine::LogCapture log;
    SystemVariables s;
    ASSERT_TRUE(SystemVariables::Load("settings/SystemVariables.json", s)) << FirstError(log);
    EXPECT_GT(s.rocketFuseTime, 0);
    EXPECT_GT(s.rocketAcceleration, 0);
    EXPECT_GT(s.rocketTopSpeed, 0);
    // The left side is how far a rocket gets in one step, in cells, and it must stay below what
    // the look-ahead leaves of a cell. With a look-ahead of 0.4 and a step of 0.02 s the top speed
    // must be below 0.6 / 0.02 = 30.
    EXPECT_LT(s.rocketTopSpeed * SystemVariables::kFixedStep, 1 - s.rocketLookAheadFraction);
    EXPECT_FALSE(s.explosionRate.Empty());
    EXPECT_GT(s.explosionRate.Evaluate(0), 0);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The error is the whole text of the first error line, compared exactly.
struct BadSettings {
    const char* name;
    const char* text;
    const char* error;
};

class SystemVariablesRefusal : public testing::TestWithParam<BadSettings> {};

TEST_P(SystemVariablesRefusal, RefusesTheWholeFileWithFileAndLine) {
    engine::LogCapture log;
    SystemVariables s;
    // Differs from the default "1.0.0", so an object that was reset would show as well as one that
    // was partly filled.
    s.version = "untouched";
    EXPECT_FALSE(SystemVariables::LoadFromText(GetParam().text, "settings/S.json", s));
    EXPECT_EQ(FirstError(log), GetParam().error);
    // The UnknownKey case gives a version of "2" ahead of its bad key, so writing fields into the
    // object while still reading would be caught here.
    EXPECT_EQ(s.version, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemVariablesRefusal,
    testing::Values(
        // 0.02 s * 40 cells/s = 0.8 of a cell: with a look-ahead of 0.4 the next look-ahead cell may be two on.
        BadSettings{"RocketSkipsACell", "{\"rocketLookAheadFraction\": 0.4,\n\"rocketTopSpeed\": 40}",
                    "settings/S.json:2: \"rocketTopSpeed\" 40 lets a rocket skip a cell in one 0.02 s step; "
                    "it must be below 30"},
        BadSettings{"RocketOneCellPerStep", "{\"rocketTopSpeed\": 50}",
                    "settings/S.json:1: \"rocketTopSpeed\" 50 lets a rocket skip a cell in one 0.02 s step; "
                    "it must be below 50"},
        BadSettings{"LookAheadHalfACell", "{\"rocketLookAheadFraction\": 0.5}",
                    "settings/S.json:1: \"rocketLookAheadFraction\" must be at least 0 and below 0.5"},
        BadSettings{"NegativeTopSpeed", "{\"rocketTopSpeed\": -1}",
                    "settings/S.json:1: \"rocketTopSpeed\" must not be negative"},
        // Too large for a double: the parser itself refuses it, and the file must still be refused by line.
        BadSettings{"MoveTimeOverflows", "{\n\"moveTime\": 1e309}",
                    "settings/S.json:2: number overflow parsing '1e309'"},
        BadSettings{"NegativeMoveTime", "{\n\"moveTime\": -0.1}",
                    "settings/S.json:2: \"moveTime\" must not be negative"},
        BadSettings{"NegativeFuse", "{\"rocketFuseTime\": -2}",
                    "settings/S.json:1: \"rocketFuseTime\" must not be negative"},
        BadSettings{"UnknownKey", "{\"version\": \"2\",\n\n\"dragThreshhold\": 0.2}",
                    "settings/S.json:3: unknown key \"dragThreshhold\""},
        BadSettings{"MusicListNotAList", "{\"levelsMusic\": \"A\"}",
                    "settings/S.json:1: \"levelsMusic\" must be an array of strings"},
        BadSettings{"UnknownDragKind", "{\"canDragWhenBurning\": [\n\"ET_CANDLE\",\n\"CANDLES\"]}",
                    "settings/S.json:3: \"canDragWhenBurning\" has an unknown value \"CANDLES\""},
        BadSettings{"BadCurve", "{\"explosionRate\": [[0]]}",
                    "settings/S.json:1: \"explosionRate\": key 0: a key needs [time, value] or "
                    "[time, value, inTangent, outTangent]"},
        BadSettings{"SoundDelayNegative", "{\"soundCancel\": {\"sounds\": \"X\",\n\"delay\": -1}}",
                    "settings/S.json:2: \"delay\" must not be negative"},
        BadSettings{"CountAsFloat", "{\"startingSkipCount\": 5.5}",
                    "settings/S.json:1: \"startingSkipCount\" must be a whole number"}),
    [](const testing::TestParamInfo<BadSettings>& info) { return std::string(info.param.name); });

} // namespace
