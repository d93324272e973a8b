// The campaign list over the shipped levels: refused with a reason, or no two levels share a unique id.
#include <set>

#include "engine/resources/Resources.h"
#include "game/MasterLevelDatabase.h"
#include "tests/fuzz/ShippedPalette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TileDatabase& palette = fuzz::ShippedPalette();
    engine::LogCapture log;
    MasterLevelDatabase campaign;
    const auto shipped = [](std::string_view name, std::string& text) {
        return engine::Resources::LoadText(name, text);
    };
    const bool loaded = MasterLevelDatabase::LoadFromText(fuzz::Text(data, size), "levels/MasterLevelDatabase.json",
                                                          palette, shipped, campaign);
    fuzz::RequireRefusalLogged(loaded, log, "the campaign list reader");
    std::set<std::string> ids;
    for (const auto& level : campaign.masterLevels)
        fuzz::Require(level && ids.insert(level->uniqueID).second, "no two campaign levels share a unique id");
    return 0;
}
