#pragma once
// One level as the editor made it: its size, one TileDefCell per grid position, the move budget, the goals,
// the finishing delay, its permanent id and the designers' play-test rating. The cells refer to shared,
// read-only definitions; the rating fields may be written while the game runs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/TileDef.h"
#include "data/TileDefCell.h"

class TileLevelDef {
public:
    enum class eGoal : int32_t {
        EG_MOVE_COUNT = 0, // only draws a warning from the goal panel; the budget is `moves`
        EG_ITEMS_BURNED = 1,
        EG_ITEMS_INTACT = 2,
        EG_ITEMS_BURNING = 3,
    };

    class Goal {
    public:
        eGoal type = eGoal::EG_MOVE_COUNT;                  // what is counted
        float value0 = 0;                                   // the target number; its whole part is used
        TileDef::eTile tileType = TileDef::eTile::ET_EMPTY; // the kind counted

        bool operator==(const Goal&) const = default;
    };

    std::string assetName; // the name it was loaded by, e.g. "levels/TL_001.txt"; tells reference and tutorial levels

    std::string levelName;          // display name
    std::vector<TileDefCell> tiles; // flat: (x, y, z) is entry x + width * (z + y * depth)
    int targetWidth = 0;            // the editor's size request
    int targetDepth = 0;
    int targetHeight = 0;
    int moves = 0;            // move budget; 0 or less is unlimited
    std::vector<Goal> goals;  // in display order
    float delayToFinish = 0;  // seconds a won position must last before the win is declared
    int64_t lastModified = 0; // the editor's stamp; not read in the game
    std::string uniqueID;     // permanent key in stored progress and analytics: letters, digits, '_', '-'
    bool rated = false;       // designers have rated it in play-testing
    int difficultyRating = 0; // 0 to 10
    int funFactor = 0;        // 0 to 10
    int width = 0;            // cells along x (east)
    int depth = 0;            // cells along z (south)
    int height = 0;           // stacked grid levels along y (1 in an ordinary level)
    int newWidth = 0;         // the size being built during an editor resize
    int newDepth = 0;

    // The flat index of (x, y, z); logs "Tile Array Error" when it lies outside the level.
    int TileCount(int x, int y, int z) const;
    // The cell at (x, y, z), or null (after the "Tile Array Error" log) outside the level.
    TileDefCell* CellAt(int x, int y, int z);
    const TileDefCell* CellAt(int x, int y, int z) const;
    bool IsInside(int x, int y, int z) const;

    bool IsInitialised() const { return !tiles.empty(); }
    // Cells whose layer cellType holds a definition of that kind.
    int CountTileType(TileDef::eTile tileType, TileDefCell::eCellType cellType) const;
    // The first definition of that kind, cells in order and within a cell the layers lowest first; null if none.
    std::shared_ptr<const TileDef> GetTileOfTypeInLevel(TileDef::eTile tileType) const;
    // The asset name contains "TL__".
    bool IsRefLevel() const;
    // The asset name contains "TL_TUT".
    bool IsTutorialLevel() const;

    // Level-editor operations.
    // Makes cellsX * cellsZ * cellsY empty cells and sets the size; false (and no change) unless all > 0.
    bool InitialiseTiles(int cellsX, int cellsZ, int cellsY);
    int TileCountNew(int x, int y, int z) const; // as TileCount for the size being built ("New Tile Array Error")
    // Adds (positive) or removes (negative) columns at the west and east edges and rows at the north and south.
    void ResizeLevel(int lDiff, int rDiff, int tDiff, int bDiff);
    // A wall between two cells is stored once: as the WEST wall of the eastern cell or the NORTH wall of the
    // southern one; EAST walls only on the last column, SOUTH walls only on the last row. This moves the rest there.
    void FixEdgeWalls();
    void SetUniqueID(std::string newID) { uniqueID = std::move(newID); }

    // Letters, digits, '_' and '-', not empty: safe as a store key and in analytics events.
    static bool IsSafeUniqueID(std::string_view id);

    // Names ("EG_ITEMS_BURNED") and numbers of the goal kinds.
    static const EnumTable<eGoal>& GoalKinds();

    bool operator==(const TileLevelDef&) const = default;
};
