#pragma once
// The game's tuning values, one editor-made asset that the game only reads. Times are seconds of scaled game
// time unless said otherwise; an ease is a tweening-engine ease by number (0 unset, 1 linear).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SoundDef.h"
#include "data/TileDef.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Vector3.h"

class SystemVariables {
public:
    // The fixed step the rocket limits are checked against (the engine's default).
    static constexpr float kFixedStep = 0.02f;

    // General
    std::string version = "1.0.0";
    float dragThreshold = 0.1f;                     // inches a held finger drags before it makes a move
    float minDragThreshold = 0.1f;                  // inches, judged when the finger is lifted
    float moveTime = 0.75f;                         // a pushed tile's slide
    float sparkHeatLevel = 10;                      // heat per second a sparked cell receives
    int sparkHeatFrameCount = 2;                    // fixed steps a struck spark heats a cell
    int moveTween = 0;                              // ease of the slide
    std::vector<TileDef::eTile> canDragWhenBurning; // kinds that may still be dragged while burning
    engine::AnimationCurve explosionRate;           // explosion strength over its normalised time 0..1
    float sparkOfsetToWall = 0.45f;                 // cells from the flint to the spark effect when it struck a wall
    float radiusOuterHeatLevelScale = 0.5f;         // factor of the heat passed one cell further out
    float exitTransitionDelay = 1;                  // from the tiles starting to fly out to the level list
    float noMovesCheckTime = 0.1f;                  // quiet board time before the no-moves fail check
    std::vector<engine::Vector3> heatPropagationPatterns0; // obsolete
    std::vector<engine::Vector3> heatPropagationPatterns1; // obsolete
    std::vector<engine::Vector3> heatPropagationPatterns2; // obsolete
    float skippedLevelEndTime = 2;                         // wait before leaving a skipped level
    float EOGRatingShowDelay = 1;                          // before the end-of-game rating screen

    // Audio
    float gameMusicStartDelay = 2;
    float levelSuccessMusicStartDelay = 1.5f;
    float levelGameOverMusicStartDelay = 1.5f;
    float bigFireMaxVolumeAt = 3; // fires beyond the fire loops at which the big-fire loop is full
    SoundDef soundSelect;
    SoundDef soundProceed;
    SoundDef soundCancel;
    std::string titleScreenMusic;
    std::string levelSelectScreenMusic;
    std::vector<std::string> levelsMusic; // in-level tracks, taken in turn from a random first
    std::string levelSuccessMusic;
    SoundDef levelCompleteSFX;
    SoundDef goalCompleteSFX;
    std::string levelFailMusic;

    // Firework Rocket
    float rocketFuseTime = 0;          // seconds a rocket burns before it takes off
    float rocketAcceleration = 0;      // cells per second per second
    float rocketTopSpeed = 0;          // cells per second; above 0 it also scales the travelling heat loss
    float rocketLookAheadFraction = 0; // share of a cell ahead that the next-cell test uses; below 0.5

    // MOVER (fly-in, then fly-out)
    float startDelay = 1;
    float offscreenDistance = 15;
    float tweenTime = 2;
    float angleScale = 2;   // degrees per unit of the cell term
    float angleOffset = 0;  // degrees
    float scalarX = 1;      // weight of x in the cell term
    float scalarY = 1;      // weight of z (the grid's depth) in the cell term
    float delayScalarX = 1; // seconds per column
    float delayScalarY = 1; // seconds per row
    int easeX = 0;
    int easeY = 0;
    float exitDelay = 0;
    float offscreenDistanceExit = 15;
    float tweenTimeExit = 2;
    float angleScaleExit = 2;
    float angleOffsetExit = 0;
    float scalarXExit = 1;
    float scalarYExit = 1;
    float delayScalarXExit = 1;
    float delayScalarYExit = 1;
    int easeXExit = 0;
    int easeYExit = 0;

    // Currencies
    int startingSparkCount = 50; // given when none is stored
    int startingSkipCount = 5;

    // EDITOR
    int thumbnailSize = 256;

    // DEBUG
    bool showHeatLevels = false;
    float debugHeatLevelViewScale = 1; // heat view line length per unit of heat
    int hardLevelRatingThreshold = 7;  // a level of at least this difficultyRating shows the hard badge

    // JSON (comments allowed): an object with any of the fields above by name; missing ones keep their
    // defaults. A bad file is refused as a whole with "file:line: reason" in the log; out is unchanged.
    static bool LoadFromText(std::string_view text, std::string_view fileName, SystemVariables& out);
    // Reads the asset of that name, e.g. "settings/SystemVariables.json".
    static bool Load(std::string_view name, SystemVariables& out);
    // The asset as the managers that hold it read it at wake: a refused file (logged) gives the defaults.
    static std::shared_ptr<const SystemVariables> LoadShared(std::string_view name);
};
