/*
 * Builds the running board from a level definition, answers what stands where, runs the fixed step
 * and carries out pushes. CreateLevel clears the old board, fills the grid and the lists of active
 * tiles, movers and created tiles, then enables stepping. Each step resets cell heat and takes the
 * active tiles through three passes, which gather heat in the cells and then let the tiles absorb
 * it. Tiles that leave during a pass are queued and taken off the list between passes. A push is
 * first checked along its whole row, and only then is the grid changed.
 */
#include "puzzle/TileLevel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "core/Global.h"
#include "data/SystemVariables.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/FrameActivity.h"
#include "puzzle/BoardEvents.h"
#include "puzzle/Tile.h"
#include "puzzle/TileMover.h"
#include "puzzle/TileTemplates.h"

using engine::Vector3;
using eCellType = TileDefCell::eCellType;
using eDirection = TileDef::eDirection;
using eTileMoveFail = TileLevel::eTileMoveFail;

namespace {

// One source shared by all levels, created on first use.
TileLevel::TemplateSource& Source() {
    static TileLevel::TemplateSource source = TileTemplates::Instantiate;
    return source;
}

// A position that stands exactly in a cell: rounding leaves it as it is, and every position a heat spread
// reaches from it stands in a cell too, so look-ups can skip the rounding.
bool IsWhole(Vector3 p) {
    // The range is tested before the casts, since casting a float too large for int is undefined.
    // NaN fails the comparisons and counts as not whole.
    constexpr float kLimit = 1 << 20;
    return std::fabs(p.x) < kLimit && std::fabs(p.y) < kLimit && std::fabs(p.z) < kLimit &&
           static_cast<float>(static_cast<int>(p.x)) == p.x && static_cast<float>(static_cast<int>(p.y)) == p.y &&
           static_cast<float>(static_cast<int>(p.z)) == p.z;
}

// Cell (3, 0, 2) gives "_3_0_2", used in object names and in log messages.
std::string CellName(int x, int y, int z) {
    return "_" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(z);
}

} // namespace

void TileLevel::SetTemplateSource(TemplateSource source) {
    // An empty source brings the template loader back; either way the change reaches objects made
    // from now on, not those already standing.
    Source() = source ? std::move(source) : TemplateSource(TileTemplates::Instantiate);
}

const SystemVariables& TileLevel::SettingsOf(const TileLevel* level) {
    // Kept for the whole run, so the reference handed out stays good without a level.
    static const SystemVariables defaults;
    return level && level->sys ? *level->sys : defaults;
}

const char* TileLevel::MoveFailName(eTileMoveFail fail) {
    switch (fail) {
    case eTileMoveFail::ETMF_SUCCESS: return "ETMF_SUCCESS";
    case eTileMoveFail::ETMF_NO_MOVES: return "ETMF_NO_MOVES";
    case eTileMoveFail::ETMF_NO_SPACE: return "ETMF_NO_SPACE";
    case eTileMoveFail::ETMF_BLOCKED: return "ETMF_BLOCKED";
    case eTileMoveFail::ETMF_ON_FIRE: return "ETMF_ON_FIRE";
    case eTileMoveFail::ETMF_STATIC: return "ETMF_STATIC";
    case eTileMoveFail::ETMF_WALL: return "ETMF_WALL";
    }
    // Reached only by a value outside the enum.
    return "";
}

void TileLevel::RegisterType() {
    engine::TypeRegistry::Register<TileLevel>("TileLevel")
        .Field("tileLevelRoot", &TileLevel::tileLevelRoot)
        .Field("darkRed", &TileLevel::darkRed);
}

// Stays disabled until CreateLevel has a finished board; ClearLevel disables it again.
void TileLevel::Awake() { SetEnabled(false); }

void TileLevel::FixedUpdate() { RunFixedStep(); }

// ---- building and clearing ----

Tile* TileLevel::MakeTile(const std::shared_ptr<const TileDef>& def, int x, int y, int z, const char* where) {
    const std::string& levelName = levelDef->assetName;
    std::string at = levelName + ": " + def->name + " " + where + " of cell" + CellName(x, y, z);
    engine::GameObject* root = tileLevelRoot.Get();
    engine::GameObject* obj = Source()(def->visualTemplate, root ? root->transform() : nullptr);
    if (!obj) {
        Global::DebugLogError(at + ": no object made from template " + def->visualTemplate + "; left out");
        return nullptr;
    }
    obj->SetName(obj->name() + CellName(x, y, z));
    Tile* tile = obj->GetComponent<Tile>();
    const char* problem = nullptr;
    // The order matters: the later tests use the tile, so a missing one must be caught first.
    if (!tile) problem = "has no Tile on its root";
    else if (!obj->GetComponent<TileMover>()) problem = "has no TileMover on its root";
    else if (Tile::CanExplode(*def) && !tile->AnimatorDeclares("Exploded"))
        problem = "lacks the \"Exploded\" trigger that a kind which explodes needs";
    if (problem) {
        Global::DebugLogError(at + ": template " + def->visualTemplate + " " + problem + "; left out");
        // Destruction waits for the end of the frame, so the refused object is switched off now.
        obj->SetActive(false);
        engine::Destroy(obj);
        return nullptr;
    }
    // This list keeps tiles that later leave the grid and the active list, so ClearLevel and
    // MoveTiles can still reach their objects.
    createdTiles.emplace_back(tile);
    // Set before InitialiseTile runs, or a tile that burns from the start would have no events to
    // report to.
    tile->level = this;
    return tile;
}

void TileLevel::CreateLevel(std::shared_ptr<TileLevelDef> newLevelDef) {
    // Done before the definition is looked at, so a null or malformed one leaves an empty,
    // disabled board rather than the old one.
    ClearLevel();
    levelDef = std::move(newLevelDef);
    if (!levelDef) return;
    const TileLevelDef& def = *levelDef;
    // The cell count is multiplied as size_t, so large sizes do not overflow int.
    if (def.width <= 0 || def.depth <= 0 || def.height <= 0 ||
        def.tiles.size() != static_cast<std::size_t>(def.width) * def.depth * def.height) {
        Global::DebugLogError(def.assetName + ": the level's size does not match its cells; not built");
        return;
    }
    width_ = def.width;
    height_ = def.height;
    depth_ = def.depth;

    // For width 8 and depth 6 this is (-3.5, 2): columns stand at x -3.5 to 3.5, and rows run from
    // y 2 down to -3.
    middleOfset = Vector3(0.5f - static_cast<float>(width_) * 0.5f, static_cast<float>(depth_) * 0.5f - 1, 0);
    if (!tileLevelRoot) {
        Global::DebugLogWarning(def.assetName + ": the level has no tile root; tiles go under the level's own object");
        tileLevelRoot = gameObject();
    }
    tileLevelRoot->transform()->SetPosition(middleOfset);

    // The grid and the definition's cells are both read through CellIndex, so they must keep the
    // same order.
    tileCells.assign(static_cast<std::size_t>(width_) * height_ * depth_, TileCell{});
    activeTiles.clear();
    // The board's vertical extent on screen is its depth (grid z runs down the screen); the stacked levels are
    // the box's z.
    levelBounds = engine::Bounds(
        Vector3::Zero(), Vector3(static_cast<float>(width_), static_cast<float>(depth_), static_cast<float>(height_)));

    for (int y = 0; y < height_; ++y) {
        for (int z = 0; z < depth_; ++z) {
            for (int x = 0; x < width_; ++x) {
                const TileDefCell& cellDef = def.tiles[CellIndex(x, y, z)];
                const Vector3 pos(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                for (int layer = 0; layer < TileDefCell::kLayerCount; ++layer) {
                    const auto& tileDef = cellDef.tiles[layer];
                    if (!tileDef || tileDef->visualTemplate.empty()) continue;
                    const auto type = static_cast<eCellType>(layer);
                    // RemoveTileFromLevel looks a tile up in the layer its definition names; one
                    // standing in another layer would never be found there and could not be taken
                    // off the grid.
                    if (tileDef->cellType != type) {
                        Global::DebugLogError(def.assetName + ": " + tileDef->name + " belongs in layer " +
                                              std::string(TileDefCell::CellTypes().Name(tileDef->cellType)) +
                                              " but stands in layer " +
                                              std::string(TileDefCell::CellTypes().Name(type)) + " of cell" +
                                              CellName(x, y, z) + "; left out");
                        continue;
                    }
                    Tile* tile = MakeTile(tileDef, x, y, z, "in a layer");
                    if (!tile) continue;
                    tile->InitialiseTile(tileDef, x, y, z, tile->gameObject());
                    SetTile(tile, pos, type);
                    // Every item takes part in the steps, since it may explode by heat without
                    // being flammable; ground joins only if it can burn, and walls never do.
                    if (type == eCellType::C_ITEM || tileDef->isFlamable) activeTiles.emplace_back(tile);
                    TileMover* mover = tile->GetComponent<TileMover>();
                    mover->InitTileMover(x, y, z);
                    tileMovers.emplace_back(mover);
                }
                // Side 0 is NONE and holds no wall, so the loop starts at 1.
                for (int side = 1; side < TileDefCell::kWallSlotCount; ++side) {
                    const auto& wallDef = cellDef.walls[side];
                    if (!wallDef || wallDef->visualTemplate.empty()) continue;
                    Tile* wall = MakeTile(wallDef, x, y, z, "on a side");
                    if (!wall) continue;
                    wall->InitialiseTile(wallDef, x, y, z, wall->gameObject());
                    SetWall(wall, pos, static_cast<eDirection>(side));
                    // Read after SetWall has placed the object. An EAST or SOUTH wall stands one
                    // cell over, so the bounds grow to take in a unit box from its position.
                    Vector3 wp = wall->transform()->position();
                    levelBounds.Encapsulate(wp);
                    levelBounds.Encapsulate(wp + Vector3::One());
                    TileMover* mover = wall->GetComponent<TileMover>();
                    mover->InitTileMover(x, y, z);
                    tileMovers.emplace_back(mover);
                }
            }
        }
    }
    // The removal queue never holds more than a step's worth; sized once so the steps allocate nothing.
    clearedActiveTiles.reserve(activeTiles.size() * 2 + 4);
    SetEnabled(true);
    // Sent last, so listeners find the grid and lists complete.
    events.levelBuilt.Invoke(levelBounds);
}

void TileLevel::ClearLevel() {
    // RunFixedStep compares this number after each tile's turn in its first and last passes, to
    // notice that a report cleared or rebuilt the board.
    ++buildGeneration_;
    // DestroyTile leaves these lists alone, so they can be walked while their tiles are destroyed
    // and emptied afterwards.
    for (auto& ref : activeTiles)
        if (Tile* t = ref.Get()) t->DestroyTile();
    activeTiles.clear();
    for (TileCell& cell : tileCells) cell.DestroyCell();
    tileCells.clear();
    // Burnt-out and exploded tiles have left the grid and the list but still stand in the scene.
    for (auto& ref : createdTiles)
        if (Tile* t = ref.Get(); t && !t->gameObject()->IsDestroyed()) t->DestroyTile();
    createdTiles.clear();
    clearedActiveTiles.clear();
    tileMovers.clear();
    width_ = height_ = depth_ = 0;
    SetEnabled(false);
}

void TileLevel::MoveTiles(bool moveIn) {
    if (moveIn) {
        // The movers of burnt-out and exploded tiles have been taken off this list, so remains do
        // not fly in.
        for (auto& ref : tileMovers)
            if (TileMover* m = ref.Get()) m->MoveTile(true);
        return;
    }
    // Out goes every tile object still standing, the burnt-out and exploded ones too: left behind, their
    // remains would hang in the air while the board flies away.
    for (auto& ref : createdTiles)
        if (Tile* t = ref.Get(); t && !t->gameObject()->IsDestroyed())
            if (TileMover* m = t->GetComponent<TileMover>()) m->MoveTile(false);
}

// ---- grid queries ----

bool TileLevel::IsValidPosition(Vector3 pos) const {
    return pos.x >= 0 && pos.x < static_cast<float>(width_) && pos.y >= 0 && pos.y < static_cast<float>(height_) &&
           pos.z >= 0 && pos.z < static_cast<float>(depth_);
}

TileCell* TileLevel::CellAtRounded(Vector3 r) {
    int x = static_cast<int>(r.x), y = static_cast<int>(r.y), z = static_cast<int>(r.z);
    if (r.x < 0 || r.y < 0 || r.z < 0 || x >= width_ || y >= height_ || z >= depth_) return nullptr;
    return &tileCells[CellIndex(x, y, z)];
}

// Null outside the board or when none is built. The pointer is into the grid's storage, so it must
// not be kept across CreateLevel or ClearLevel.
TileCell* TileLevel::GetTileCell(Vector3 pos) {
    if (tileCells.empty()) return nullptr;
    if (IsWhole(pos)) return CellAtWhole(static_cast<int>(pos.x), static_cast<int>(pos.y), static_cast<int>(pos.z));
    return CellAtRounded(Tile::RoundPos(pos));
}

// Null means either an empty layer or a position off the board; callers that must tell them apart
// ask for the cell.
Tile* TileLevel::GetTile(Vector3 pos, eCellType cellType) {
    TileCell* cell = GetTileCell(pos);
    if (!cell) return nullptr;
    Tile* tile = (*cell)[cellType];
    if (tile && !(tile->CurrRoundPos() == Tile::RoundPos(pos))) Global::Assert(false, "Position wrong");
    return tile;
}

// These two let SpreadHeat use one body for both kinds of position: int indexes directly, float
// rounds first. They must stand before SpreadHeat, because a specialisation has to be declared
// before its first use.
template <> TileCell* TileLevel::CellOf<int>(int x, int y, int z) { return CellAtWhole(x, y, z); }
template <> TileCell* TileLevel::CellOf<float>(float x, float y, float z) { return GetTileCell({x, y, z}); }

// Gives coordinates even for a cell outside the board, which WallAt needs for look-ups that start
// there. On false the outputs are untouched.
bool TileLevel::WholeCellOf(Vector3 pos, int& x, int& y, int& z) {
    const Vector3 r = Tile::RoundPos(pos);
    if (!IsWhole(r)) return false;
    x = static_cast<int>(r.x), y = static_cast<int>(r.y), z = static_cast<int>(r.z);
    return true;
}

// own is the cell at (x, y, z), or null when the look-up starts off the board. A diagonal step is
// judged by x alone, and a step with neither x nor z finds no wall.
Tile* TileLevel::WallAt(TileCell* own, int x, int y, int z, int dx, int dy, int dz) {
    auto wallOf = [](TileCell* cell, eDirection side) { return cell ? cell->Wall(static_cast<int>(side)) : nullptr; };
    const int a = x + dx, ny = y + dy, c = z + dz;
    // Walls between cells are stored once, in the WEST or NORTH slot of the eastern or southern cell; EAST and
    // SOUTH slots hold only the boundary walls of the last column and row. Each boundary wall is the same wall
    // whether the look-up starts inside the board or just outside it pointing in.
    if (dx > 0) {
        // On a board 8 wide, going east from x 3 reads the WEST slot of column 4; from x 7 there
        // is no column 8, so column 7's own EAST slot is read.
        if (TileCell* east = CellAtWhole(a, ny, c)) return wallOf(east, eDirection::WEST);
        return a >= width_ ? wallOf(own, eDirection::EAST) : nullptr;
    }
    if (dx < 0) {
        if (own) return wallOf(own, eDirection::WEST);
        // Coming from x 8 into the same board, the wall is again column 7's EAST one.
        return x >= width_ ? wallOf(CellAtWhole(a, ny, c), eDirection::EAST) : nullptr;
    }
    if (dz > 0) {
        if (TileCell* south = CellAtWhole(a, ny, c)) return wallOf(south, eDirection::NORTH);
        return c >= depth_ ? wallOf(own, eDirection::SOUTH) : nullptr;
    }
    if (dz < 0) {
        if (own) return wallOf(own, eDirection::NORTH);
        return z >= depth_ ? wallOf(CellAtWhole(a, ny, c), eDirection::SOUTH) : nullptr;
    }
    return nullptr;
}

Tile* TileLevel::GetWall(Vector3 basePos, Vector3 d) {
    // The cell a position stands in decides.
    int x, y, z;
    if (tileCells.empty() || !WholeCellOf(basePos, x, y, z)) return nullptr;
    // The direction is cut to whole numbers, so it must be a unit step: a component of 0.5 would
    // count as 0 and find nothing.
    return WallAt(CellAtWhole(x, y, z), x, y, z, static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.z));
}

// Fills or, with null, empties one layer. It does not take the tile out of the cell it came from;
// a move has to do that as well.
void TileLevel::SetTile(Tile* newTile, Vector3 pos, eCellType type) {
    TileCell* cell = GetTileCell(pos);
    if (!cell) {
        Global::Assert(false, "SetTile outside the level");
        return;
    }
    cell->Set(type, newTile);
    if (!newTile) return;
    // The definition is shared by every tile of its kind, so a mismatch is only reported; the build refuses them.
    if (newTile->def->cellType != type) Global::Assert(false, "WHY?");
    // Moves the tile's own position along with the grid, as other methods find its cell again from
    // currPos.
    newTile->UpdatePosition(pos);
}

void TileLevel::SetWall(Tile* newTile, Vector3 pos, eDirection direction) {
    TileCell* cell = GetTileCell(pos);
    int side = static_cast<int>(direction);
    if (!cell || side <= 0 || side >= TileDefCell::kWallSlotCount) {
        Global::Assert(false, "SetWall outside the level");
        return;
    }
    cell->walls[side] = newTile;
    // The wall remembers the cell that stores it, even when it is drawn on that cell's far edge.
    if (newTile) newTile->UpdateWallPosition(pos, direction);
}

// Takes the tile out of the grid and the mover list only; the active list is left to
// ClearTileFromActive, so an exploded tile can go on heating.
void TileLevel::RemoveTileFromLevel(Tile& tile) {
    const eCellType layer = tile.def->cellType;
    // A rocket in flight is held by the cell it claims ahead of it; try that before its own cell.
    TileCell* cell = nullptr;
    if (tile.def->feature == TileDef::eFeature::ROCKET) {
        int d = static_cast<int>(tile.def->direction);
        // Gives the claimed cell only while currPos is the position the claim was made from, which
        // is why a crashing rocket first has its position put back.
        cell = GetTileCell(tile.TravelRoundPos(tile.currPos, Tile::DIRECTIONS[d >= 0 && d < 5 ? d : 0]));
    }
    if (!cell || (*cell)[layer] != &tile) cell = GetTileCell(tile.currPos);
    // Cleared only if the cell still holds this tile, so another tile that has taken the place is
    // not wiped out.
    if (cell && (*cell)[layer] == &tile) cell->Set(layer, nullptr);
    if (TileMover* mover = tile.GetComponent<TileMover>()) {
        auto it =
            std::find_if(tileMovers.begin(), tileMovers.end(), [mover](const auto& m) { return m.Get() == mover; });
        if (it != tileMovers.end()) tileMovers.erase(it);
    }
}

// Erasing here would shift the list under the pass that is walking it, and the next tile would
// lose its turn.
void TileLevel::ClearTileFromActive(Tile& tile) { clearedActiveTiles.emplace_back(&tile); }

void TileLevel::ProcessClearedTiles() {
    for (auto& queued : clearedActiveTiles) {
        Tile* t = queued.Get();
        auto it = std::find_if(activeTiles.begin(), activeTiles.end(), [t](const auto& a) { return a.Get() == t; });
        // A tile queued twice is not found the second time, so repeated requests do no harm.
        if (it != activeTiles.end()) activeTiles.erase(it);
    }
    clearedActiveTiles.clear();
}

// Heat counts for a single step. The spark countdown is not touched, as it has to last over
// several.
void TileLevel::ResetCellHeatLevels() {
    for (TileCell& cell : tileCells) cell.cellHeatLevel = 0;
}

// ---- heat ----

void TileLevel::ApplyHeatBasic(Vector3 pos, float burnIntensity) {
    if (TileCell* cell = GetTileCell(pos)) cell->cellHeatLevel = std::max(0.0f, cell->cellHeatLevel + burnIntensity);
}

// depth is the number of steps the heat takes beyond its own cell. Whole positions use the int
// version and skip rounding; a rocket between cells needs the float one.
void TileLevel::AddNeighbourHeat(Vector3 pos, float burnIntensity, int depth) {
    const float outerScale = Settings().radiusOuterHeatLevelScale;
    if (IsWhole(pos))
        SpreadHeat<int>(static_cast<int>(pos.x), static_cast<int>(pos.y), static_cast<int>(pos.z), burnIntensity, depth,
                        outerScale);
    else SpreadHeat<float>(pos.x, pos.y, pos.z, burnIntensity, depth, outerScale);
}

// Follows every path of up to depth steps, so cells reached by several paths add up, the source
// included. With intensity 10, outer scale 0.5, depth 2 and no walls, each neighbour gets 5, each
// diagonal cell 2 x 2.5 = 5, and the source 10 + 4 x 2.5 = 20. Calls grow fourfold with each
// depth.
template <typename N> void TileLevel::SpreadHeat(N x, N y, N z, float intensity, int depth, float outerScale) {
    TileCell* own = CellOf<N>(x, y, z);
    if (own) own->cellHeatLevel = std::max(0.0f, own->cellHeatLevel + intensity);
    // Tested after the cell is changed, so a negative intensity cools this one cell, never below
    // 0, and goes no further.
    if (intensity <= 0 || depth <= 0) return;
    int wx = 0, wy = 0, wz = 0;
    bool whole = true;
    if constexpr (std::is_same_v<N, int>) wx = x, wy = y, wz = z;
    else whole = WholeCellOf({x, y, z}, wx, wy, wz);
    for (int dir = static_cast<int>(eDirection::NORTH); dir <= static_cast<int>(eDirection::WEST); ++dir) {
        const Vector3& d = Tile::DIRECTIONS[dir];
        const N dx = static_cast<N>(d.x), dz = static_cast<N>(d.z);
        Tile* wall = whole ? WallAt(own, wx, wy, wz, static_cast<int>(d.x), 0, static_cast<int>(d.z)) : nullptr;
        float k = wall ? wall->def->wallHeatInsulation : 0.0f;
        // Insulation weakens what crosses: 10 x 0.5 through a wall of 0.25 leaves 3.75, and a wall
        // of 1 lets nothing by. y never changes, so heat stays on its stacked level.
        SpreadHeat<N>(x + dx, y, z + dz, outerScale * intensity * (1 - k), depth - 1, outerScale);
    }
}

void TileLevel::RadialHeating(Vector3 pos, int burnRange, float burnIntensity) {
    // Counts range as burning tiles do: 1 is the centre cell alone, and 0 does nothing.
    if (burnRange != 0) AddNeighbourHeat(pos, burnIntensity, burnRange - 1);
}

void TileLevel::ApplyHeat(Vector3 pos, float burnIntensity, Vector3 offset) {
    // offset.y is a weight, not a height: offset (1, 0.5, 0) with intensity 10 adds 5 to the cell
    // to the east.
    if (TileCell* cell = GetTileCell(Vector3(pos.x + offset.x, pos.y, pos.z + offset.z)))
        cell->cellHeatLevel = std::max(0.0f, cell->cellHeatLevel + offset.y * burnIntensity);
}

// ---- the fixed step ----

void TileLevel::RunFixedStep() {
    if (tileCells.empty()) return;
    const std::uint32_t generation = buildGeneration_;
    // Must come before the first pass, or the heat of the last step would be absorbed again.
    ResetCellHeatLevels();
    // Takes off tiles queued since the last step, so they get no further turn.
    ProcessClearedTiles();
    activelyChanging = false;
    // Indexed loops: a tile leaving during a pass is only queued, so the list holds still; a report that
    // clears the level ends the step.
    for (std::size_t i = 0; i < activeTiles.size(); ++i) {
        Tile* t = activeTiles[i].Get();
        if (t && t->MainFixedUpdate()) activelyChanging = true;
        // After a clear or rebuild the index would run on in a different list, so the step stops
        // here.
        if (generation != buildGeneration_) return;
    }
    // Tiles that burnt out or finished exploding in the first pass leave before the next two.
    ProcessClearedTiles();
    // No generation check is needed, as HeatFixedUpdate sends no reports.
    for (std::size_t i = 0; i < activeTiles.size(); ++i)
        if (Tile* t = activeTiles[i].Get()) t->HeatFixedUpdate();
    ProcessClearedTiles();
    // Tiles absorb heat only after all have given theirs, so the heat a cell offers does not
    // depend on the order of the list. A tile lit here starts to give heat in the next step.
    for (std::size_t i = 0; i < activeTiles.size(); ++i) {
        Tile* t = activeTiles[i].Get();
        if (t && t->LateFixedUpdate()) activelyChanging = true;
        if (generation != buildGeneration_) return;
    }
    ProcessClearedTiles();
    // A board that changes needs the frames and steps to come, whether or not its pictures move.
    if (activelyChanging) engine::FrameActivity::KeepAwake();
}

// ---- moves ----

eTileMoveFail TileLevel::TouchTest(Vector3 pos) {
    Tile* item = GetTile(pos, eCellType::C_ITEM);
    // An empty cell passes. Every burning item is refused here, without asking canDragWhenBurning
    // as MoveItemRequest does.
    return item && item->isBurning ? eTileMoveFail::ETMF_ON_FIRE : eTileMoveFail::ETMF_SUCCESS;
}

eTileMoveFail TileLevel::MoveItemRequest(Vector3 pos, Vector3 direction) {
    // Starts as true, so moves count as available unless a listener says otherwise.
    bool movesAvailable = true;
    events.movesAvailableQuery.Invoke(movesAvailable);
    if (!movesAvailable) return eTileMoveFail::ETMF_NO_MOVES;
    Tile* pushed = GetTile(pos, eCellType::C_ITEM);
    // Only the pressed item is tested for fire; burning items farther along the row may still be
    // pushed.
    if (pushed && pushed->isBurning) {
        const auto& allowed = Settings().canDragWhenBurning;
        if (std::find(allowed.begin(), allowed.end(), pushed->def->tileType) == allowed.end())
            return eTileMoveFail::ETMF_ON_FIRE;
    }
    // A kept buffer, emptied but not freed, so repeated pushes can reuse its storage.
    pushScratch.clear();
    eTileMoveFail answer = CanPush(pushScratch, pos, direction);
    if (answer != eTileMoveFail::ETMF_SUCCESS) return answer;

    // Before anything moves: which tile has an empty cell ahead (only the farthest can).
    emptyAheadScratch.assign(pushScratch.size(), 0);
    // Taken now because every cell a tile leaves looks empty later. With items at x 2 and 3 pushed
    // east into an empty 4, only the one at 3 is marked, and only it may strike sparks.
    for (std::size_t i = 0; i < pushScratch.size(); ++i) {
        TileCell* ahead = GetTileCell(pushScratch[i]->currPos + direction);
        emptyAheadScratch[i] = ahead && !(*ahead)[eCellType::C_ITEM] ? 1 : 0;
    }
    // Farthest first, so each tile moves into a cell that has just been emptied.
    for (std::size_t i = pushScratch.size(); i-- > 0;) {
        Tile* tile = pushScratch[i];
        // Saved because SetTile overwrites currPos, and the old cell still has to be emptied.
        const Vector3 old = tile->currPos;
        SetTile(tile, old + direction, eCellType::C_ITEM);
        SetTile(nullptr, old, eCellType::C_ITEM);
        // Called after SetTile, since the slide takes the object's new place as its end.
        tile->TileMoved(direction, emptyAheadScratch[i] != 0);
        activelyChanging = true;
    }
    engine::FrameActivity::KeepAwake();
    return eTileMoveFail::ETMF_SUCCESS;
}

// Walks from the pressed item along the push and lists the row, nearest first, changing nothing on
// the board. On failure the list may be half filled, so it counts only with ETMF_SUCCESS.
eTileMoveFail TileLevel::CanPush(std::vector<Tile*>& processedTiles, Vector3 pos, Vector3 direction) {
    pos = Tile::RoundPos(pos);
    for (;;) {
        Tile* item = GetTile(pos, eCellType::C_ITEM);
        // Only the pressed position can be empty (its item burnt out, exploded or flew off since the press).
        if (!item) return eTileMoveFail::ETMF_NO_SPACE;
        // With a zero direction the position never advances; meeting the same item again ends the
        // loop.
        if (std::find(processedTiles.begin(), processedTiles.end(), item) != processedTiles.end())
            return eTileMoveFail::ETMF_SUCCESS;
        // A rocket in flight moves between cells on its own; a push would leave the grid holding it in the wrong one.
        if (item->def->isStatic || item->IsFlying()) return eTileMoveFail::ETMF_STATIC;
        // Any wall stops a push, whatever its insulation and whether or not rockets pass it.
        if (GetWall(pos, direction)) return eTileMoveFail::ETMF_WALL;
        processedTiles.push_back(item);
        pos = pos + direction;
        if (pos.x < 0 || pos.z < 0 || pos.x >= static_cast<float>(width_) || pos.z >= static_cast<float>(depth_))
            return eTileMoveFail::ETMF_NO_SPACE;
        TileCell* cell = GetTileCell(pos);
        Tile* ground = cell ? (*cell)[eCellType::C_BASE] : nullptr;
        // An item needs ground to land on. A cell off the board has none and is refused too, so
        // the cell can be used without a test below.
        if (!ground || ground->def->tileType == TileDef::eTile::ET_GAP) return eTileMoveFail::ETMF_NO_SPACE;
        // An empty cell ends the row with success; an occupied one sends the loop round to test
        // that item as well.
        if (!(*cell)[eCellType::C_ITEM]) return eTileMoveFail::ETMF_SUCCESS;
    }
}
