// PNG bytes: refused with a reason, or decoded into a picture no larger than the engine draws; and what the
// quick decoding way takes, the general decoder takes too, with the same pixels. Mutated files almost never
// keep their chunks' checksums, so the decoders also get each input with its checksums made right.
#include "engine/render/Pictures.h"
#include "engine/render/PngCheck.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Texture.h"
#include "engine/render/Zlib.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The bytes with the checksum of every whole chunk after the signature recomputed.
std::string WithChecksumsMended(std::string bytes) {
    for (std::size_t at = 8; at <= bytes.size() && bytes.size() - at >= 12;) {
        const std::uint32_t length = engine::PngCheck::BigEndian32(bytes, at);
        if (length > bytes.size() - at - 12) break;
        const std::uint32_t crc = engine::Zlib::Crc32(std::string_view(bytes).substr(at + 4, 4 + std::size_t{length}));
        for (std::size_t i = 0; i < 4; ++i) bytes[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + std::size_t{length};
    }
    return bytes;
}

void CheckDecoding(std::string_view input) {
    engine::LogCapture log;
    auto texture = engine::Pictures::DecodePng(input, "pictures/Fuzz.png");
    fuzz::RequireRefusalLogged(texture != nullptr, log, "the PNG decoder");

    std::string_view bytes = input;
    std::string storage, reason;
    engine::DecodedPng quick, general;
    if (engine::PngCheck::Check(bytes, storage, reason) && engine::PngDecoder::DecodePlain(bytes, quick)) {
        fuzz::Require(engine::PngDecoder::DecodeGeneral(bytes, general, reason) && quick.width == general.width &&
                          quick.height == general.height && quick.rgbaBottomUp == general.rgbaBottomUp,
                      "the quick way decodes only what the general decoder decodes, to the same pixels");
    }

    if (!texture) return;
    const int side = static_cast<int>(engine::PngCheck::kMaxSide);
    fuzz::Require(texture->width() > 0 && texture->width() <= side && texture->height() > 0 &&
                      texture->height() <= side,
                  "a decoded picture is at most 8192 pixels a side");
    fuzz::Require(texture->Pixels().size() == static_cast<std::size_t>(texture->width()) * texture->height() * 4,
                  "a decoded picture has four bytes a pixel");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    CheckDecoding(input);
    const std::string mended = WithChecksumsMended(std::string(input));
    if (mended != input) CheckDecoding(mended);
    return 0;
}
