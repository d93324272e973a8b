#pragma once
// The palette of tile definitions, and the owner of the loaded definitions that levels refer to by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/TileDef.h"

class TileDatabase {
public:
    // Reads the text of an asset by name ("tiles/Crate.json"); false when it cannot be read.
    using TextSource = std::function<bool(std::string_view assetName, std::string& text)>;

    // In palette order; by convention the first three are empty definitions of the three layers.
    std::vector<std::shared_ptr<const TileDef>> tiles;

    // The definition with that asset name, or null.
    std::shared_ptr<const TileDef> Find(std::string_view name) const;
    // Adds a definition; false (and no change) when one of that name is already listed.
    bool Add(std::shared_ptr<const TileDef> def);

    // JSON (comments allowed): {"tiles": ["tiles/Grass.json", ...]}, each entry the asset name of a
    // definition whose text comes from source. A bad list or a bad definition refuses the whole
    // database with "file:line: reason" in the log; out is unchanged.
    static bool LoadFromText(std::string_view text, std::string_view fileName, const TextSource& source,
                             TileDatabase& out);
    // Reads the named list ("tiles/TileDatabase.json") and the definitions it lists from the assets.
    static bool Load(std::string_view name, TileDatabase& out);
};
