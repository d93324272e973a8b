// The tile palette over the shipped definitions: refused with a reason, or every entry named once.
#include <set>

#include "data/TileDatabase.h"
#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseShippedAssets();
    engine::LogCapture log;
    TileDatabase db;
    const auto shipped = [](std::string_view name, std::string& text) {
        return engine::Resources::LoadText(name, text);
    };
    const bool loaded = TileDatabase::LoadFromText(fuzz::Text(data, size), "tiles/TileDatabase.json", shipped, db);
    fuzz::RequireRefusalLogged(loaded, log, "the tile palette reader");
    std::set<std::string> names;
    for (const auto& def : db.tiles)
        fuzz::Require(def && names.insert(def->name).second, "each definition is listed once");
    return 0;
}
