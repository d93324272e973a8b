#pragma once
// One kind of tile as the editor made it: layer, kind, visual template, fire, explosion, push, spark, wall
// and sound behaviour. A definition is shared by every tile of its kind and is read-only once loaded, so
// levels and tiles hold it as std::shared_ptr<const TileDef>.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/EnumTable.h"
#include "data/SoundDef.h"
#include "data/TileDefCell.h"
#include "engine/base/Vector2.h"

class TileDef {
public:
    // The kind of a tile; the key of the per-kind counters and of the goals.
    enum class eTile : int32_t {
        ET_EMPTY = 0,
        ET_GRASS = 1,
        ET_MUD = 2,
        ET_DRY_GRASS = 3,
        ET_GAP = 4,
        ET_PAVINGS = 5,
        ET_CRATE = 100,
        ET_FIRE = 101,
        ET_ROCK = 102,
        ET_CARDBOARD_BOX = 103,
        ET_FLINT = 104,
        ET_MONOLITH = 105,
        ET_PAPER_BALL = 106,
        ET_FIREWORK_ROCKET = 107,
        ET_CANDLE = 108,
        ET_BOMB = 109,
        ET_ORIGAMI_BIRD = 110,
        ET_BIGBOMB = 111,
        ET_LOW_WALL_SOLID = 300,
        ET_HIGH_WALL_SOLID = 301,
        ET_HIGH_FENCE = 302,
    };

    // Only FLINT (strikes sparks) and ROCKET (flies once lit) have behaviour; the others are labels.
    enum class eFeature : int32_t {
        NONE = 0,
        FLOWER = 1,
        FLINT = 2,
        ROCK = 3,
        ROCKET = 4,
        FLOOR = 100,
        ICE = 101,
        RIVER = 102,
        WALL = 300,
    };

    // A grid direction and the index of a cell's wall slots; north is up on the screen.
    enum class eDirection : int32_t {
        NONE = 0,
        NORTH = 1,
        EAST = 2,
        SOUTH = 3,
        WEST = 4,
    };

    // The upper limit of burnRange and explosionRange: the heat spread visits 4^range cells per step.
    static constexpr int kMaxRange = 4;

    std::string name; // asset name, e.g. "tiles/Crate.json": how levels and the database refer to it

    TileDefCell::eCellType cellType = TileDefCell::eCellType::C_BASE; // the layer; walls are placed by side
    eTile tileType = eTile::ET_EMPTY;        // the kind, counted by the game flow and matched by goals
    eDirection direction = eDirection::NONE; // a rocket's flight direction (NONE flies east)
    std::string visualTemplate;              // template asset name, e.g. "templates/tiles/Crate"; empty places nothing
    std::string icon;                        // picture name shown by the goal panel
    std::string editorIcon;                  // the level editor's picture; not read in the game
    std::vector<engine::Vector2> shape{engine::Vector2{0, 0}}; // squares the shape occupies; not read in the game

    // Fire properties
    bool isFlamable = false;          // only a flammable tile can be set burning
    float burnThreshold = 0;          // heat the tile's heat must exceed to ignite (0 anything, 1 candle, 2 fire)
    bool burningOnStart = false;      // burns from the moment the level is built
    float burnDuration = 0;           // seconds of burning before it burns out; 0 burns forever
    int burnRange = 0;                // 0 no heat, 1 own cell, 2 also the four neighbours, 3 two steps ... up to 4
    float burnIntensity = 0;          // heat put into its own cell each fixed step while burning
    float heatLossRate = 0;           // heat lost per second
    float travellingHeatLossRate = 0; // further loss per second while flying, scaled by speed over top speed
    bool explodeAfterBurn = false;    // explodes instead of crumbling when the burn ends
    bool blocksBurning = false;       // while unlit, keeps flammable aux ground under it from igniting

    // Explosion
    int explosionRange = 0;       // reach of the explosion's heat, counted like burnRange
    float explosionIntensity = 0; // heat per fixed step at full strength; above 0 heat can also set it off
    float explosionDuration = 0;  // seconds the explosion gives heat
    float explosionThreshold = 0; // cell heat at which the tile explodes

    // General
    eFeature feature = eFeature::NONE;
    bool isStatic = false;        // cannot be pushed
    bool makesSparks = false;     // a flint touching it strikes a spark
    float wallHeatInsulation = 0; // wall: share of heat that does not cross (1 none crosses); above 0 stops sparks
    bool blocksRockets = false;   // wall: a rocket reaching it explodes

    // Audio
    SoundDef moveSound;                 // played when it slides, unless its names are empty
    std::vector<SoundDef> effectSounds; // [0] explosion or flint spark, [1] rocket fuse, [2] rocket flight loop

    static bool IsWallKind(eTile kind);
    bool IsWall() const { return IsWallKind(tileType); }

    // JSON (comments allowed): an object with the fields above by name (except name); enums by name
    // ("ET_CRATE") or number; sounds as objects or a plain name string. A bad file is refused as a whole:
    // "file:line: reason" goes to the log, out is unchanged and the answer is false. out.name = fileName,
    // which should be the asset name.
    static bool LoadFromText(std::string_view text, std::string_view fileName, TileDef& out);
    // Reads the asset of that name, e.g. "tiles/Crate.json".
    static bool Load(std::string_view name, TileDef& out);

    // Names ("ET_CRATE") and numbers of the enums, for the files and for log lines.
    static const EnumTable<eTile>& TileKinds();
    static const EnumTable<eDirection>& Directions();
};
