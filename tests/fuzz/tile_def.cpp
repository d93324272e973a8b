// A tile definition: refused with a reason, or read with its heat ranges inside what the spread can visit.
#include "data/TileDef.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    TileDef def;
    const bool loaded = TileDef::LoadFromText(fuzz::Text(data, size), "tiles/Fuzz.json", def);
    fuzz::RequireRefusalLogged(loaded, log, "the tile definition reader");
    if (loaded)
        fuzz::Require(def.burnRange >= 0 && def.burnRange <= 4 && def.explosionRange >= 0 && def.explosionRange <= 4,
                      "an accepted definition keeps its ranges within 0 to 4");
    return 0;
}
