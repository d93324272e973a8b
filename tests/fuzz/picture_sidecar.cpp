// A picture's sprite settings: refused with a reason, or a sprite cut from inside the picture.
#include "tests/fuzz/PictureFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::PictureFolder folder("pictures/Fuzz.png", "pictures/Fuzz.sprite.json");
    folder.Check(fuzz::Text(data, size), "Fuzz", "the sprite settings reader");
    return 0;
}
