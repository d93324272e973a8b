#pragma once
// Small helpers shared by the data tests: definitions made in code and the first error a load logged.
#include <memory>
#include <string>

#include "data/TileDatabase.h"
#include "data/TileDef.h"
#include "engine/base/Log.h"

inline std::shared_ptr<TileDef> MakeDef(std::string name, TileDefCell::eCellType layer, TileDef::eTile kind) {
    auto def = std::make_shared<TileDef>();
    def->name = std::move(name);
    def->cellType = layer;
    def->tileType = kind;
    return def;
}

// The first error line of a capture, or "" when nothing was logged as an error.
inline std::string FirstError(const engine::LogCapture& log) {
    for (const engine::LogEntry& e : log.entries)
        if (e.level == engine::LogLevel::Error) return e.text;
    return "";
}

// Grass and mud grounds, dry grass, a crate and a rock, and one wall kind.
inline TileDatabase SmallDatabase() {
    using L = TileDefCell::eCellType;
    using T = TileDef::eTile;
    TileDatabase db;
    db.Add(MakeDef("tiles/Grass.json", L::C_BASE, T::ET_GRASS));
    db.Add(MakeDef("tiles/Gap.json", L::C_BASE, T::ET_GAP));
    db.Add(MakeDef("tiles/DryGrass.json", L::C_AUX_BASE, T::ET_DRY_GRASS));
    db.Add(MakeDef("tiles/Crate.json", L::C_ITEM, T::ET_CRATE));
    db.Add(MakeDef("tiles/Rock.json", L::C_ITEM, T::ET_ROCK));
    db.Add(MakeDef("tiles/LowWall.json", L::C_BASE, T::ET_LOW_WALL_SOLID));
    return db;
}
