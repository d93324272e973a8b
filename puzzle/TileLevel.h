#pragma once
// The level while it is played: builds the grid of cells and the tile objects from a level definition,
// answers grid queries, moves the items of a push, and runs the fire simulation on every fixed step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/TileDef.h"
#include "data/TileDefCell.h"
#include "data/TileLevelDef.h"
#include "engine/base/Bounds.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include "puzzle/BoardEvents.h"
#include "puzzle/TileCell.h"

class SystemVariables;
class Tile;
class TileMover;

class TileLevel : public engine::Component {
public:
    // The answer to a move request.
    enum class eTileMoveFail : int32_t {
        ETMF_SUCCESS = 0,  // the row was pushed
        ETMF_NO_MOVES = 1, // the move budget is used up
        ETMF_NO_SPACE = 2, // a tile would leave the level or land on no ground or a gap; or nothing stands there
        ETMF_BLOCKED = 3,  // never answered
        ETMF_ON_FIRE = 4,  // the pushed tile burns and its kind may not be dragged while burning
        ETMF_STATIC = 5,   // a tile of the row is static, or a rocket in flight
        ETMF_WALL = 6,     // a wall stands in front of a tile of the row
    };
    static const char* MoveFailName(eTileMoveFail fail);

    // Makes the object of a template asset under parent (active, with its components awake), or null.
    using TemplateSource =
        std::function<engine::GameObject*(const std::string& templateName, engine::Transform* parent)>;
    // Where CreateLevel gets the tiles' objects from: the tile templates unless replaced (tests); null restores them.
    static void SetTemplateSource(TemplateSource source);

    // The tuning settings the board plays by; whoever owns the level sets them before it is built (the game
    // manager hands over its own). Without them the defaults of a new asset apply.
    std::shared_ptr<const SystemVariables> sys;
    const SystemVariables& Settings() const { return SettingsOf(this); }
    static const SystemVariables& SettingsOf(const TileLevel* level);

    std::shared_ptr<TileLevelDef> levelDef;        // the level on the board
    engine::Ref<engine::GameObject> tileLevelRoot; // from the scene: parent of every tile object, the grid's origin
    // The grid, [x + width * (z + depth * y)]; empty while no level is built.
    std::vector<TileCell> tileCells;
    engine::Vector3 middleOfset;                // where the root was placed for the current level
    std::vector<engine::Ref<Tile>> activeTiles; // items and flammable ground, in build order: the fixed step's tiles
    std::vector<engine::Ref<TileMover>> tileMovers; // of the tiles and walls on the board
    bool activelyChanging = false;                  // the board changed in the last fixed step, or a push started since
    std::vector<engine::Ref<Tile>> clearedActiveTiles; // leave activeTiles at the next drain
    engine::Color darkRed{0.5f, 0, 0, 1};
    engine::Bounds levelBounds; // what the last build handed to the camera
    BoardEvents events;         // what this board tells whoever serves it

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    bool IsBuilt() const { return !tileCells.empty(); }

    // Building and clearing. A definition in the wrong layer, or a template that lacks what its kind needs,
    // is left out with an error; the rest of the level is built.
    void CreateLevel(std::shared_ptr<TileLevelDef> newLevelDef);
    // Destroys every object the level made (burnt-out and exploded ones too) and the grid; disables the level.
    void ClearLevel();
    void MoveTiles(bool moveIn);

    // Moves.
    eTileMoveFail MoveItemRequest(engine::Vector3 pos, engine::Vector3 direction);
    // Tests the row from pos and collects its tiles, nearest first (the farthest is on top).
    eTileMoveFail CanPush(std::vector<Tile*>& processedTiles, engine::Vector3 pos, engine::Vector3 direction);
    eTileMoveFail TouchTest(engine::Vector3 pos);

    // Grid queries: outside the level they answer none.
    bool IsValidPosition(engine::Vector3 pos) const;
    TileCell* GetTileCell(engine::Vector3 pos);
    Tile* GetTile(engine::Vector3 pos, TileDefCell::eCellType cellType);
    // The wall between the cell at basePos and its neighbour in direction.
    Tile* GetWall(engine::Vector3 basePos, engine::Vector3 direction);
    void SetTile(Tile* newTile, engine::Vector3 pos, TileDefCell::eCellType type);
    void SetWall(Tile* newTile, engine::Vector3 pos, TileDef::eDirection direction);
    void RemoveTileFromLevel(Tile& tile);
    void ClearTileFromActive(Tile& tile);
    void ProcessClearedTiles();
    void ResetCellHeatLevels();

    // Heat.
    // Heat I into the cell at pos and, for depth more rings, a share of it into each neighbour through the
    // walls' insulation. Every path delivers its own share (no record of visited cells).
    void AddNeighbourHeat(engine::Vector3 pos, float burnIntensity, int depth);
    void ApplyHeatBasic(engine::Vector3 pos, float burnIntensity);
    void RadialHeating(engine::Vector3 pos, int burnRange, float burnIntensity);
    void ApplyHeat(engine::Vector3 pos, float burnIntensity, engine::Vector3 offset);

    // One fixed step of the simulation: main pass, heat pass, late pass, each followed by a drain of the
    // removal queue. Runs from FixedUpdate while the level is enabled; callable directly (runner, benchmarks).
    void RunFixedStep();

    static void RegisterType();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    int CellIndex(int x, int y, int z) const { return x + width_ * (z + depth_ * y); }
    TileCell* CellAtRounded(engine::Vector3 rounded);
    // Whole coordinates; none outside the level. Inline: the heat spread asks it for every cell it visits.
    TileCell* CellAtWhole(int x, int y, int z) {
        if (x < 0 || y < 0 || z < 0 || x >= width_ || y >= height_ || z >= depth_) return nullptr;
        return &tileCells[CellIndex(x, y, z)];
    }
    // The whole coordinates of the cell pos stands in; false far outside any level.
    static bool WholeCellOf(engine::Vector3 pos, int& x, int& y, int& z);
    // The wall between the cell at whole (x, y, z), `own` (none outside the level), and its neighbour in the
    // direction (dx, dy, dz).
    Tile* WallAt(TileCell* own, int x, int y, int z, int dx, int dy, int dz);
    // The heat spread, on floats (any position) or on whole numbers (the fast path for tiles standing in a
    // cell, which gives the same results).
    template <typename N> void SpreadHeat(N x, N y, N z, float intensity, int depth, float outerScale);
    template <typename N> TileCell* CellOf(N x, N y, N z);
    Tile* MakeTile(const std::shared_ptr<const TileDef>& def, int x, int y, int z, const char* where);

    int width_ = 0;
    int height_ = 0;
    int depth_ = 0;
    // Every tile object this build made, so clearing reaches those that already left the grid.
    std::vector<engine::Ref<Tile>> createdTiles;
    std::vector<Tile*> pushScratch;
    std::vector<char> emptyAheadScratch;
    // Bumped by every clear; a pass stops when a report it made rebuilt or cleared the level.
    std::uint32_t buildGeneration_ = 0;
};
