#pragma once
// The smallest world a puzzle test needs: a level with its root and settings and no manager at all, a recorder
// of what the board reports and asks for, tile templates made in code, and small levels sketched cell by cell
// with definitions made on the spot.
#include <memory>
#include <string>
#include <vector>

#include "data/SystemVariables.h"
#include "data/TileDef.h"
#include "data/TileLevelDef.h"
#include "engine/base/Bounds.h"
#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/base/Quaternion.h"
#include "engine/scene/World.h"
#include "puzzle/BoardListener.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"

using eCellType = TileDefCell::eCellType;
using eDirection = TileDef::eDirection;
using eTile = TileDef::eTile;
using eFail = TileLevel::eTileMoveFail;

// A definition whose template is made in code; templateName "no-exploded" makes one without that trigger.
std::shared_ptr<TileDef> MakeDef(eTile kind, eCellType layer, std::string templateName = "tile");

// The tile's animator has this trigger set (nothing consumes triggers while no animation phase runs).
bool Fired(const Tile* tile, const std::string& trigger);

// A flammable item that burns from the start for duration seconds, then crumbles.
std::shared_ptr<TileDef> BurningItem(eTile kind, float duration);
// A flint, and a kind that strikes sparks with it.
std::shared_ptr<TileDef> Flint();
std::shared_ptr<TileDef> Sparking(eTile kind, eCellType layer);

// Level definitions cell by cell; every cell starts with the given ground.
class LevelSketch {
public:
    LevelSketch(int width, int depth, std::shared_ptr<const TileDef> ground);
    LevelSketch& Put(int x, int z, std::shared_ptr<const TileDef> def); // in the definition's layer
    LevelSketch& PutIn(int x, int z, eCellType layer, std::shared_ptr<const TileDef> def);
    LevelSketch& Wall(int x, int z, eDirection side, std::shared_ptr<const TileDef> def);
    LevelSketch& Moves(int moves);
    // In the stored form the level loader gives: a wall between two cells kept on the one beyond it, walls on
    // the board's east and south edges where they stand.
    std::shared_ptr<TileLevelDef> Make() const {
        auto def = std::make_shared<TileLevelDef>(level);
        def->FixEdgeWalls();
        return def;
    }

private:
    TileLevelDef level;
};

class PuzzleWorld {
public:
    PuzzleWorld();
    ~PuzzleWorld();

    void Build(const LevelSketch& sketch) { level->CreateLevel(sketch.Make()); }
    // Frames of one fixed step each, as the game runs them: the level's step, then the tweens (slides) by the
    // same time, then the end of frame (deferred destruction).
    void Step(int steps = 1);
    // Steps until no tile on the board is sliding; the number run.
    int FinishSlides(int limit = 200);
    // Steps until a step leaves the board quiet; the number run, or -1 when it stayed changing.
    int StepUntilQuiet(int limit);
    eFail Push(int x, int z, eDirection d);

    Tile* Item(int x, int z) { return level->GetTile(Pos(x, z), eCellType::C_ITEM); }
    TileCell* Cell(int x, int z) { return level->GetTileCell(Pos(x, z)); }
    static engine::Vector3 Pos(float x, float z) { return {x, 0, z}; }
    static engine::Vector3 Dir(eDirection d) { return Tile::DIRECTIONS[static_cast<int>(d)]; }

    // A source the recorder handed out is playing until the board asks to stop it.
    bool IsPlaying(const engine::Ref<engine::GameObject>& source) const;

    engine::World world;
    std::shared_ptr<SystemVariables> sys = std::make_shared<SystemVariables>();
    TileLevel* level = nullptr;
    // The reports in order: "burning ET_CANDLE", "not burning ET_BOMB", "destroyed ET_BOMB".
    std::vector<std::string> reports;
    std::vector<std::string> soundsPlayed; // names, in order
    int sparkCount = 0;
    engine::Vector3 lastSparkPosition;
    engine::Quaternion lastSparkRotation;
    engine::Bounds builtBounds; // the last level built
    bool movesAvailable = true; // what the board hears when it asks before a push
    engine::LogCapture log;

private:
    BoardListener listener; // what the board reports, into the fields above
};
