#pragma once
// The shipped tile palette, read once per process, for the targets that read levels.
#include "data/TileDatabase.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

inline const TileDatabase& ShippedPalette() {
    UseShippedAssets();
    static const TileDatabase palette = [] {
        TileDatabase db;
        Require(TileDatabase::Load("tiles/TileDatabase.json", db), "the shipped palette loads");
        return db;
    }();
    return palette;
}

} // namespace fuzz
