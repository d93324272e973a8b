#pragma once
// The zlib streams of PNG files, through libdeflate: inflating a picture's filtered rows into a buffer of the
// size the caller knows they fill, and the CRC-32 that each chunk carries.
//
// Strict on purpose: a stream that is damaged, runs short or long, uses a preset dictionary or fails its
// Adler-32 checksum is refused, so that the caller can leave such a file to a decoder that judges it in its
// own way.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class Zlib {
public:
    // True when stream is one whole, checked zlib stream whose data is exactly size bytes, written to out.
    // Otherwise false, with out's bytes unspecified.
    static bool InflateExactly(std::string_view stream, std::uint8_t* out, std::size_t size);
    static std::uint32_t Crc32(std::string_view bytes);
};

} // namespace engine
