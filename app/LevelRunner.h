#pragma once
// Plays a level headless from a script of moves and tells its outcome as JSON: what the campaign's checks and
// `kindling --headless --level NAME --moves "x,z,DIR;..."` run. It runs the game's own frame (one fixed step a
// frame, slides as tweens over their time, as in a window) in an app of its own, with the game manager that
// counts the board's reports, so it needs nothing of the game's scenes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/TileDef.h"

class TileLevelDef;
class SystemVariables;
class TileLevel;

class LevelRunner {
public:
    struct Move {
        int x = 0;
        int z = 0;
        TileDef::eDirection direction = TileDef::eDirection::NONE;
        // Fixed steps to run before the move; below 0: until a step leaves the board quiet.
        int waitSteps = -1;
    };

    struct Options {
        std::string level; // asset name: "levels/TL_001.txt"; "TL_001" is read as that
        std::vector<Move> moves;
        int stepLimit = 6000; // fixed steps in all (two minutes of play at 0.02 s)
        std::string settings = "settings/SystemVariables.json";
        std::string database = "tiles/TileDatabase.json";
    };

    // "x,z,DIR" moves separated by ';', DIR one of NORTH EAST SOUTH WEST (or N E S W, any case), each
    // optionally followed by ",steps" to wait that many fixed steps instead of for a quiet board.
    static bool ParseMoves(std::string_view text, std::vector<Move>& out, std::string& error);

    // The asset name of a level given by name: "TL_001" is levels/TL_001.txt, "levels/x/TL_002" is
    // levels/x/TL_002.txt. False, with what was looked for and why, when it names no level file.
    static bool LevelAssetName(const std::string& given, std::string& name, std::string& error);
    // Reads the options' settings, tile definitions and level; false with the reason in error (and in the log).
    static bool Load(const Options& options, std::shared_ptr<TileLevelDef>& level,
                     std::shared_ptr<SystemVariables>& sys, std::string& error);
    // Loads and plays the level; false (with the reason in error, and in the log) when a file is refused.
    static bool Run(const Options& options, nlohmann::json& outcome, std::string& error);
    // Makes, in the current world, the game manager that counts the board's reports and a level with its tile
    // root and settings: all a headless board needs of the game's scene.
    static TileLevel* SetUpBoard(std::shared_ptr<const SystemVariables> sys);

    // Plays a level already in hand with the given settings.
    static nlohmann::json Play(std::shared_ptr<TileLevelDef> level, std::shared_ptr<const SystemVariables> sys,
                               const std::vector<Move>& moves, int stepLimit);
};
