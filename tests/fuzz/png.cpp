// PNG bytes: refused with a reason, or decoded into a picture no larger than the engine draws; and what the
// quick decoding way takes, the general decoder takes too, with the same pixels.
#include "engine/render/Pictures.h"
#include "engine/render/PngCheck.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Texture.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    auto texture = engine::Pictures::DecodePng(fuzz::Text(data, size), "pictures/Fuzz.png");
    fuzz::RequireRefusalLogged(texture != nullptr, log, "the PNG decoder");

    std::string_view bytes = fuzz::Text(data, size);
    std::string storage, reason;
    engine::DecodedPng quick, general;
    if (engine::PngCheck::Check(bytes, storage, reason) && engine::PngDecoder::DecodePlain(bytes, quick)) {
        fuzz::Require(engine::PngDecoder::DecodeGeneral(bytes, general, reason) && quick.width == general.width &&
                          quick.height == general.height && quick.rgbaBottomUp == general.rgbaBottomUp,
                      "the quick way decodes only what the general decoder decodes, to the same pixels");
    }

    if (!texture) return 0;
    const int side = static_cast<int>(engine::PngCheck::kMaxSide);
    fuzz::Require(texture->width() > 0 && texture->width() <= side && texture->height() > 0 &&
                      texture->height() <= side,
                  "a decoded picture is at most 8192 pixels a side");
    fuzz::Require(texture->Pixels().size() == static_cast<std::size_t>(texture->width()) * texture->height() * 4,
                  "a decoded picture has four bytes a pixel");
    return 0;
}
