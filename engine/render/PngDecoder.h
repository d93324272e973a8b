#pragma once
// PNG bytes (already passed by PngCheck) into RGBA pixels, the bottom row first as textures keep them.
//
// The kind of PNG every picture the game ships is (8 bits a sample, RGB or RGBA, not interlaced, no
// transparent colour) takes the quick way: inflated by libdeflate into a reused buffer, unfiltered with
// SSE2 where the machine has it, and written straight into the picture's rows. The general decoder inflates
// and unfilters a byte at a time and makes two more copies of every picture. Any other kind, and any file
// the quick way does not take cleanly, goes to the general decoder, whose verdict and message then hold, so
// both ways accept and refuse the same files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedPng {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgbaBottomUp; // width * height * 4 bytes, row 0 at the bottom
};

class PngDecoder {
public:
    // False with the reason when the bytes do not decode.
    static bool Decode(std::string_view bytes, DecodedPng& out, std::string& reason);
    // The general decoder alone, and the quick way alone (false when it does not take the bytes); for
    // holding one to the other.
    static bool DecodeGeneral(std::string_view bytes, DecodedPng& out, std::string& reason);
    static bool DecodePlain(std::string_view bytes, DecodedPng& out);
    // The quick way undoes filters with SSE2 where the machine has it, else byte by byte; tests hold the
    // byte-by-byte way (the one phones without SSE2 run) to the same pixels.
    static void UsePortableFilters(bool on);
};

} // namespace engine
