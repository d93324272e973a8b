#pragma once
// The text form of a level (see data/README.md): "key: value" settings, a legend from characters to tile
// definitions, one character grid per layer and a wall list.
#include <set>
#include <string>
#include <string_view>

#include "data/TileDatabase.h"
#include "data/TileLevelDef.h"

class TileLevelFile {
public:
    // Reads a level whose definitions come from defs. A bad file is refused as a whole: "file:line: reason"
    // goes to the log, out is unchanged, the answer is false. takenIds, when given, holds the uniqueIDs of the
    // levels already loaded, and a level that repeats one is refused. Walls are brought into the stored form
    // (FixEdgeWalls). out.assetName = fileName, which should be the asset name.
    static bool LoadFromText(std::string_view text, std::string_view fileName, const TileDatabase& defs,
                             TileLevelDef& out, const std::set<std::string>* takenIds = nullptr);
    // Reads the asset of that name, e.g. "levels/TL_001.txt".
    static bool Load(std::string_view name, const TileDatabase& defs, TileLevelDef& out,
                     const std::set<std::string>* takenIds = nullptr);

    // The text that LoadFromText reads back into an equal level (the definitions must have names).
    static std::string Write(const TileLevelDef& level);
};
