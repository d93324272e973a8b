#pragma once
// One cell of the running grid: the only owner of what stands in it (a tile per layer, a wall per side), and
// the spark and heat it holds during the current fixed step.
#include <array>

#include "data/TileDefCell.h"
#include "engine/base/Ref.h"

class Tile;

class TileCell {
public:
    std::array<engine::Ref<Tile>, TileDefCell::kLayerCount> tiles;
    // Indexed by TileDef::eDirection; slot 0 is never used. Walls between cells are stored once: as the WEST
    // wall of the eastern cell or the NORTH wall of the southern one (EAST and SOUTH only on the last column/row).
    std::array<engine::Ref<Tile>, TileDefCell::kWallSlotCount> walls;
    int sparked = 0;         // fixed steps for which a spark still heats this cell
    float cellHeatLevel = 0; // heat put in during the current fixed step (a rate: per second for its tiles)

    // The tile in a layer; C_COUNT reads as an empty layer.
    Tile* operator[](TileDefCell::eCellType cellType) const;
    void Set(TileDefCell::eCellType cellType, Tile* tile);
    Tile* Wall(int direction) const;

    // Destroys every tile (layers 0 to 2), then every wall, that is present.
    void DestroyCell();
    void AddHeat(float deltaHeat);
    void ResetCellHeat() { cellHeatLevel = 0; }
    // Its aux ground or its item is flammable.
    bool IsFlamable() const;
};
