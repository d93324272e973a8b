// A level file against the shipped palette: refused with a reason, or read, written and read back equal.
#include "data/TileLevelFile.h"
#include "tests/fuzz/ShippedPalette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TileDatabase& palette = fuzz::ShippedPalette();
    engine::LogCapture log;
    TileLevelDef level;
    const bool loaded = TileLevelFile::LoadFromText(fuzz::Text(data, size), "levels/Fuzz.txt", palette, level);
    fuzz::RequireRefusalLogged(loaded, log, "the level reader");
    if (!loaded) return 0;
    TileLevelDef again;
    fuzz::Require(TileLevelFile::LoadFromText(TileLevelFile::Write(level), "levels/Fuzz.txt", palette, again),
                  "a written level reads back");
    fuzz::Require(again == level, "a written level reads back equal");
    return 0;
}
