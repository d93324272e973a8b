/*
 * Reads the tuning values from JSON into a fresh record, checks them, and hands the record over
 * only when everything passed. Load fetches the asset text for LoadFromText, and LoadShared wraps
 * Load for holders that need a record in any case. The JSON reader carries the failure state, so
 * the reads follow one another without tests in between and Finish gives the verdict at the end.
 */
#include "data/SystemVariables.h"

#include <cstdio>

#include "data/DataJson.h"
#include "data/JsonObjectReader.h"
#include "engine/resources/Resources.h"

namespace {

// Six significant digits: enough for a person, and free of float noise such as 30.000002.
std::string Shortest(float value) {
    // The longest %g output of a float, such as -1.17549e-38, is 12 characters, so 32 bytes leave
    // ample room.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

// The flight step tests one look-ahead cell per fixed step, so a rocket must not pass a whole cell in one:
// rocketTopSpeed * step < 1 - rocketLookAheadFraction, and the look-ahead must stay below half a cell so a
// resting rocket claims its own cell.
void CheckRocket(JsonObjectReader& r, const SystemVariables& s) {
    // After an earlier failure the record may hold a mix of read values and defaults, so the
    // limits are not judged on it.
    if (!r.Ok()) return;
    // This test comes first because the speed limit below is built from the fraction: once it
    // passes, 1 minus the fraction lies above 0.5 and at most 1.
    if (s.rocketLookAheadFraction < 0 || s.rocketLookAheadFraction >= 0.5f)
        return r.Fail("rocketLookAheadFraction", "\"rocketLookAheadFraction\" must be at least 0 and below 0.5");
    // Cells travelled in one fixed step. With a look-ahead of 0.4 the limit is 0.6 cells, or 30
    // cells per second: a top speed of 25 moves 0.5 and passes, 35 moves 0.7 and is refused with
    // 30 named in the message. The default speed of 0 passes.
    float perStep = s.rocketTopSpeed * SystemVariables::kFixedStep;
    if (perStep >= 1 - s.rocketLookAheadFraction)
        r.Fail("rocketTopSpeed", "\"rocketTopSpeed\" " + Shortest(s.rocketTopSpeed) +
                                     " lets a rocket skip a cell in one 0.02 s step; it must be below " +
                                     Shortest((1 - s.rocketLookAheadFraction) / SystemVariables::kFixedStep));
}

} // namespace

bool SystemVariables::LoadFromText(std::string_view text, std::string_view fileName, SystemVariables& out) {
    DataJson doc;
    if (!doc.Parse(text, fileName)) return false;
    // The record starts from the field defaults, not from what out holds, so a key missing from
    // the text goes back to its default even when out had another value.
    SystemVariables s;
    JsonObjectReader r(doc, "");
    r.Read("version", s.version);
    r.Read("dragThreshold", s.dragThreshold);
    r.Read("minDragThreshold", s.minDragThreshold);
    r.Read("moveTime", s.moveTime);
    r.Read("sparkHeatLevel", s.sparkHeatLevel);
    r.Read("sparkHeatFrameCount", s.sparkHeatFrameCount);
    r.Read("moveTween", s.moveTween);
    // Uses the same name table as the tile definitions, so a kind is spelled alike in both sorts
    // of file.
    r.ReadEnums("canDragWhenBurning", TileDef::TileKinds(), s.canDragWhenBurning);
    r.Read("explosionRate", s.explosionRate);
    // The key's spelling is part of the file format; changing it here alone would cut off the
    // files that use it.
    r.Read("sparkOfsetToWall", s.sparkOfsetToWall);
    r.Read("radiusOuterHeatLevelScale", s.radiusOuterHeatLevelScale);
    r.Read("exitTransitionDelay", s.exitTransitionDelay);
    r.Read("noMovesCheckTime", s.noMovesCheckTime);
    r.Read("heatPropagationPatterns0", s.heatPropagationPatterns0);
    r.Read("heatPropagationPatterns1", s.heatPropagationPatterns1);
    r.Read("heatPropagationPatterns2", s.heatPropagationPatterns2);
    r.Read("skippedLevelEndTime", s.skippedLevelEndTime);
    r.Read("EOGRatingShowDelay", s.EOGRatingShowDelay);
    r.Read("gameMusicStartDelay", s.gameMusicStartDelay);
    r.Read("levelSuccessMusicStartDelay", s.levelSuccessMusicStartDelay);
    r.Read("levelGameOverMusicStartDelay", s.levelGameOverMusicStartDelay);
    r.Read("bigFireMaxVolumeAt", s.bigFireMaxVolumeAt);
    r.Read("soundSelect", s.soundSelect);
    r.Read("soundProceed", s.soundProceed);
    r.Read("soundCancel", s.soundCancel);
    r.Read("titleScreenMusic", s.titleScreenMusic);
    r.Read("levelSelectScreenMusic", s.levelSelectScreenMusic);
    r.Read("levelsMusic", s.levelsMusic);
    r.Read("levelSuccessMusic", s.levelSuccessMusic);
    r.Read("levelCompleteSFX", s.levelCompleteSFX);
    r.Read("goalCompleteSFX", s.goalCompleteSFX);
    r.Read("levelFailMusic", s.levelFailMusic);
    r.Read("rocketFuseTime", s.rocketFuseTime);
    r.Read("rocketAcceleration", s.rocketAcceleration);
    r.Read("rocketTopSpeed", s.rocketTopSpeed);
    r.Read("rocketLookAheadFraction", s.rocketLookAheadFraction);
    r.Read("startDelay", s.startDelay);
    r.Read("offscreenDistance", s.offscreenDistance);
    r.Read("tweenTime", s.tweenTime);
    r.Read("angleScale", s.angleScale);
    r.Read("angleOffset", s.angleOffset);
    r.Read("scalarX", s.scalarX);
    r.Read("scalarY", s.scalarY);
    r.Read("delayScalarX", s.delayScalarX);
    r.Read("delayScalarY", s.delayScalarY);
    r.Read("easeX", s.easeX);
    r.Read("easeY", s.easeY);
    r.Read("exitDelay", s.exitDelay);
    r.Read("offscreenDistanceExit", s.offscreenDistanceExit);
    r.Read("tweenTimeExit", s.tweenTimeExit);
    r.Read("angleScaleExit", s.angleScaleExit);
    r.Read("angleOffsetExit", s.angleOffsetExit);
    r.Read("scalarXExit", s.scalarXExit);
    r.Read("scalarYExit", s.scalarYExit);
    r.Read("delayScalarXExit", s.delayScalarXExit);
    r.Read("delayScalarYExit", s.delayScalarYExit);
    r.Read("easeXExit", s.easeXExit);
    r.Read("easeYExit", s.easeYExit);
    r.Read("startingSparkCount", s.startingSparkCount);
    r.Read("startingSkipCount", s.startingSkipCount);
    r.Read("thumbnailSize", s.thumbnailSize);
    r.Read("showHeatLevels", s.showHeatLevels);
    r.Read("debugHeatLevelViewScale", s.debugHeatLevelViewScale);
    r.Read("hardLevelRatingThreshold", s.hardLevelRatingThreshold);

    // Values that may be zero but not negative. The array copies them, so it has to be built after
    // the reads; built earlier it would hold only the defaults. The frame count is an integer and
    // is cast so that it can share the table. Fields left out, such as the angle offsets and the
    // scalars, are not limited in sign here.
    const std::pair<std::string_view, float> durations[] = {
        {"moveTime", s.moveTime},
        {"exitTransitionDelay", s.exitTransitionDelay},
        {"noMovesCheckTime", s.noMovesCheckTime},
        {"skippedLevelEndTime", s.skippedLevelEndTime},
        {"EOGRatingShowDelay", s.EOGRatingShowDelay},
        {"gameMusicStartDelay", s.gameMusicStartDelay},
        {"levelSuccessMusicStartDelay", s.levelSuccessMusicStartDelay},
        {"levelGameOverMusicStartDelay", s.levelGameOverMusicStartDelay},
        {"rocketFuseTime", s.rocketFuseTime},
        {"startDelay", s.startDelay},
        {"tweenTime", s.tweenTime},
        {"exitDelay", s.exitDelay},
        {"tweenTimeExit", s.tweenTimeExit},
        {"sparkHeatFrameCount", static_cast<float>(s.sparkHeatFrameCount)},
        {"rocketAcceleration", s.rocketAcceleration},
        {"rocketTopSpeed", s.rocketTopSpeed},
    };
    for (const auto& [key, value] : durations) r.CheckNotNegative(key, value);
    // Works together with the sign checks above: a negative top speed gives a negative step
    // length, which CheckRocket alone would let through.
    CheckRocket(r, s);
    // The verdict must come before the move below, as this is what keeps out unchanged after a
    // refusal.
    if (!r.Finish()) return false;
    out = std::move(s);
    return true;
}

// The parse runs only if the text could be fetched. The asset name doubles as the file name in log
// messages.
bool SystemVariables::Load(std::string_view name, SystemVariables& out) {
    std::string text;
    return engine::Resources::LoadText(name, text) && LoadFromText(text, name, out);
}

std::shared_ptr<const SystemVariables> SystemVariables::LoadShared(std::string_view name) {
    auto loaded = std::make_shared<SystemVariables>();
    // The result is ignored on purpose: LoadFromText writes to its target only on success, so
    // after a failure the new record still has its defaults. Callers therefore get a non-null
    // pointer either way, and each call makes a record of its own.
    Load(name, *loaded);
    return loaded;
}
