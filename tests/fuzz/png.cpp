// PNG bytes: refused with a reason, or decoded into a picture no larger than the engine draws.
#include "engine/render/Pictures.h"
#include "engine/render/PngCheck.h"
#include "engine/render/Texture.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    auto texture = engine::Pictures::DecodePng(fuzz::Text(data, size), "pictures/Fuzz.png");
    fuzz::RequireRefusalLogged(texture != nullptr, log, "the PNG decoder");
    if (!texture) return 0;
    const int side = static_cast<int>(engine::PngCheck::kMaxSide);
    fuzz::Require(texture->width() > 0 && texture->width() <= side && texture->height() > 0 &&
                      texture->height() <= side,
                  "a decoded picture is at most 8192 pixels a side");
    fuzz::Require(texture->Pixels().size() == static_cast<std::size_t>(texture->width()) * texture->height() * 4,
                  "a decoded picture has four bytes a pixel");
    return 0;
}
