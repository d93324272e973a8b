/*
 * Keeps the tiles, walls and heat of one grid position behind range checks, so that an index
 * outside the layers or sides reads as empty and a Set there does nothing.
 */
#include "puzzle/TileCell.h"

#include <algorithm>

#include "puzzle/Tile.h"

Tile* TileCell::operator[](TileDefCell::eCellType cellType) const {
    int i = static_cast<int>(cellType);
    return i >= 0 && i < TileDefCell::kLayerCount ? tiles[i].Get() : nullptr;
}

Tile* TileCell::Wall(int direction) const {
    return direction > 0 && direction < TileDefCell::kWallSlotCount ? walls[direction].Get() : nullptr;
}

void TileCell::Set(TileDefCell::eCellType cellType, Tile* tile) {
    int i = static_cast<int>(cellType);
    if (i >= 0 && i < TileDefCell::kLayerCount) tiles[i] = tile;
}

void TileCell::DestroyCell() {
    for (auto& t : tiles)
        if (Tile* tile = t.Get()) tile->DestroyTile();
    for (auto& w : walls)
        if (Tile* wall = w.Get()) wall->DestroyTile();
}

// The clamp applies at each addition, not to the final sum, so order matters: from 1, adding -3
// and then 2 leaves 2, not 0.
void TileCell::AddHeat(float deltaHeat) { cellHeatLevel = std::max(0.0f, cellHeatLevel + deltaHeat); }

bool TileCell::IsFlamable() const {
    Tile* aux = (*this)[TileDefCell::eCellType::C_AUX_BASE];
    Tile* item = (*this)[TileDefCell::eCellType::C_ITEM];
    return (aux && aux->def && aux->def->isFlamable) || (item && item->def && item->def->isFlamable);
}
