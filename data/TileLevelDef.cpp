/*
 * Treats a level's cells as a grid stored in one flat array: it finds, counts, resizes and clears
 * them, and settles which cell owns a shared wall. Lookups go through CellAt, which gives null
 * outside the grid. ResizeLevel copies cells into a new array, updates the size fields and then
 * runs FixEdgeWalls on the result. The size fields and the array belong together, so code that
 * changes one must change the other. A few further tests judge a level's asset name or an id.
 */
#include "data/TileLevelDef.h"

#include "engine/base/Log.h"

namespace {

using G = TileLevelDef::eGoal;
constexpr EnumTable<G>::Entry kGoals[] = {
    {G::EG_MOVE_COUNT, "EG_MOVE_COUNT"},
    {G::EG_ITEMS_BURNED, "EG_ITEMS_BURNED"},
    {G::EG_ITEMS_INTACT, "EG_ITEMS_INTACT"},
    {G::EG_ITEMS_BURNING, "EG_ITEMS_BURNING"},
};
constexpr EnumTable<G> kGoalTable{kGoals};

constexpr std::size_t Slot(TileDef::eDirection d) { return static_cast<std::size_t>(d); }

} // namespace

const EnumTable<TileLevelDef::eGoal>& TileLevelDef::GoalKinds() { return kGoalTable; }

bool TileLevelDef::IsInside(int x, int y, int z) const {
    return x >= 0 && x < width && y >= 0 && y < height && z >= 0 && z < depth;
}

int TileLevelDef::TileCount(int x, int y, int z) const {
    if (!IsInside(x, y, z)) engine::Log::Error("Tile Array Error");
    // x runs fastest, then z, then y. With width 5 and depth 4, the cell x 2, y 1, z 3 has index 2
    // + 5 * (3 + 1 * 4) = 37. A position outside is logged but still gets a number, so the caller
    // must test before indexing.
    return x + width * (z + y * depth);
}

TileDefCell* TileLevelDef::CellAt(int x, int y, int z) {
    // Shares the const lookup; casting const away is allowed because this object is not const
    // here.
    return const_cast<TileDefCell*>(static_cast<const TileLevelDef*>(this)->CellAt(x, y, z));
}

const TileDefCell* TileLevelDef::CellAt(int x, int y, int z) const {
    // The size fields and the cell array can disagree in a level being edited; neither may index past the end.
    int index = TileCount(x, y, z);
    // The index test alone is not enough: with width 5, x 5 in row 0 gives index 5, which is the
    // first cell of the next row.
    if (!IsInside(x, y, z) || index >= static_cast<int>(tiles.size())) return nullptr;
    return &tiles[static_cast<std::size_t>(index)];
}

int TileLevelDef::CountTileType(TileDef::eTile tileType, TileDefCell::eCellType cellType) const {
    int count = 0;
    for (const TileDefCell& cell : tiles) {
        // Empty layers are null and are not counted, so asking for ET_EMPTY counts only cells that
        // hold an empty definition.
        const auto& def = cell[cellType];
        if (def && def->tileType == tileType) ++count;
    }
    return count;
}

std::shared_ptr<const TileDef> TileLevelDef::GetTileOfTypeInLevel(TileDef::eTile tileType) const {
    // The first match in array order wins, with the ground before the item within a cell. Wall
    // slots are not searched.
    for (const TileDefCell& cell : tiles)
        for (const auto& def : cell.tiles)
            if (def && def->tileType == tileType) return def;
    return nullptr;
}

// The marker may stand anywhere in the asset name, and case matters.
bool TileLevelDef::IsRefLevel() const { return assetName.find("TL__") != std::string::npos; }

bool TileLevelDef::IsTutorialLevel() const { return assetName.find("TL_TUT") != std::string::npos; }

// The order of the arguments is x, z, y, unlike the x, y, z of the lookups. Old cells are
// discarded, and a size below 1 is refused before anything changes.
bool TileLevelDef::InitialiseTiles(int cellsX, int cellsZ, int cellsY) {
    if (cellsX <= 0 || cellsZ <= 0 || cellsY <= 0) return false;
    tiles.assign(static_cast<std::size_t>(cellsX) * cellsZ * cellsY, TileDefCell{});
    width = cellsX;
    depth = cellsZ;
    height = cellsY;
    return true;
}

int TileLevelDef::TileCountNew(int x, int y, int z) const {
    if (x < 0 || x >= newWidth || y < 0 || y >= height || z < 0 || z >= newDepth)
        engine::Log::Error("New Tile Array Error");
    return x + newWidth * (z + y * newDepth);
}

// The left and top amounts also shift the cells; the right and bottom ones only change the size.
// With width 5, lDiff -1 and rDiff 2 the new width is 6: old column 0 is dropped, column 4 becomes
// 3, and columns 4 and 5 are empty.
void TileLevelDef::ResizeLevel(int lDiff, int rDiff, int tDiff, int bDiff) {
    int resizedWidth = width + lDiff + rDiff;
    int resizedDepth = depth + tDiff + bDiff;
    if (resizedWidth < 1 || resizedDepth < 1) {
        engine::Log::Warning("Failed to resize as already too small");
        return;
    }
    // TileCountNew reads these two fields, so they are set before the copy starts; width and depth
    // keep the old size until it ends, because CellAt needs them.
    newWidth = resizedWidth;
    newDepth = resizedDepth;
    std::vector<TileDefCell> resized(static_cast<std::size_t>(newWidth) * newDepth * height);
    for (int y = 0; y < height; ++y) {
        for (int z = 0; z < depth; ++z) {
            for (int x = 0; x < width; ++x) {
                int nx = x + lDiff;
                int nz = z + tDiff;
                const TileDefCell* old = CellAt(x, y, z);
                if (old && nx >= 0 && nx < newWidth && nz >= 0 && nz < newDepth)
                    resized[static_cast<std::size_t>(TileCountNew(nx, y, nz))] = *old;
            }
        }
    }
    tiles = std::move(resized);
    width = targetWidth = newWidth;
    depth = targetDepth = newDepth;
    // Must come after the new array and sizes are in place, since it walks the grid by them.
    FixEdgeWalls();
}

// Moves a wall between two cells to the eastern or southern one, as its west or north wall, so
// that it is stored once. Walls on the outer east and south edges stay, having no neighbour to
// take them. If both cells had a wall there, the moved one replaces the other.
void TileLevelDef::FixEdgeWalls() {
    using D = TileDef::eDirection;
    for (int y = 0; y < height; ++y) {
        for (int z = 0; z < depth; ++z) {
            for (int x = 0; x < width; ++x) {
                TileDefCell* cell = CellAt(x, y, z);
                if (!cell) continue;
                if (x < width - 1 && cell->walls[Slot(D::EAST)]) {
                    if (TileDefCell* east = CellAt(x + 1, y, z))
                        east->walls[Slot(D::WEST)] = std::move(cell->walls[Slot(D::EAST)]);
                    // The move has already emptied the slot if there was a neighbour; without one,
                    // this drops the wall.
                    cell->walls[Slot(D::EAST)].reset();
                }
                if (z < depth - 1 && cell->walls[Slot(D::SOUTH)]) {
                    if (TileDefCell* south = CellAt(x, y, z + 1))
                        south->walls[Slot(D::NORTH)] = std::move(cell->walls[Slot(D::SOUTH)]);
                    cell->walls[Slot(D::SOUTH)].reset();
                }
            }
        }
    }
}

bool TileLevelDef::IsSafeUniqueID(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        // Spelled-out ASCII ranges do not depend on the locale. "level_01-a" passes, while "a/b",
        // "a.b" and "a b" fail.
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!safe) return false;
    }
    return true;
}
