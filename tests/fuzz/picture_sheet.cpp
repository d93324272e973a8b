// A sprite sheet: refused with a reason, or its sprite "a" cut from inside the picture (or said missing).
#include "tests/fuzz/PictureFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::PictureFolder folder("pictures/Sheet.png", "pictures/Sheet.sheet.json");
    folder.Check(fuzz::Text(data, size), "Sheet/a", "the sprite sheet reader");
    return 0;
}
