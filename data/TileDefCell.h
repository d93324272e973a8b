#pragma once
// What one grid position of a level holds: a definition per layer and a wall definition per side.
#include <array>
#include <cstdint>
#include <memory>

#include "data/EnumTable.h"

class TileDef;

class TileDefCell {
public:
    // The layers of a cell.
    enum class eCellType : int32_t {
        C_BASE = 0,     // the ground
        C_AUX_BASE = 1, // a second ground lying on the first (dry grass)
        C_ITEM = 2,     // the item that stands on the ground and can be pushed
        C_COUNT = 3,    // the number of layers
    };
    static constexpr int kLayerCount = static_cast<int>(eCellType::C_COUNT);
    static constexpr int kWallSlotCount = 5; // indexed by TileDef::eDirection; slot 0 (NONE) is never used

    // Definitions are shared and read-only; an empty pointer is an empty layer or side.
    std::array<std::shared_ptr<const TileDef>, kLayerCount> tiles;
    std::array<std::shared_ptr<const TileDef>, kWallSlotCount> walls;

    // The definition in a layer (C_COUNT is not a layer; it reads as an empty one and writes go nowhere).
    std::shared_ptr<const TileDef>& operator[](eCellType cellType);
    const std::shared_ptr<const TileDef>& operator[](eCellType cellType) const;

    bool operator==(const TileDefCell&) const = default;

    // Names and numbers of the layers (C_COUNT is not one), for the files.
    static const EnumTable<eCellType>& CellTypes();
};
