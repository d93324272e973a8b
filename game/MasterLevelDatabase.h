#pragma once
// The campaign: its levels in play order. A level's campaign index is its position here; unique ids are
// distinct within the list. Its file format is in data/README.md ("Campaign list").
#include <memory>
#include <string_view>
#include <vector>

#include "data/TileDatabase.h"
#include "data/TileLevelDef.h"

class MasterLevelDatabase {
public:
    std::vector<std::shared_ptr<TileLevelDef>> masterLevels;

    // The first level with that unique id, or null.
    std::shared_ptr<TileLevelDef> GetLevel(std::string_view uniqueID) const;

    // JSON (comments allowed): {"masterLevels": ["levels/TL_001.txt", ...]}, each entry the asset name of a
    // level whose text comes from source and whose tiles come from defs. A bad list, a level listed twice,
    // two levels with one unique id or a refused level refuse the whole campaign with "file:line: reason"
    // in the log; out is unchanged.
    static bool LoadFromText(std::string_view text, std::string_view fileName, const TileDatabase& defs,
                             const TileDatabase::TextSource& source, MasterLevelDatabase& out);
    // Reads the named list ("levels/MasterLevelDatabase.json") and its levels from the assets.
    static bool Load(std::string_view name, const TileDatabase& defs, MasterLevelDatabase& out);
};
