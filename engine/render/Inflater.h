#pragma once
// Inflates a zlib stream (deflate, RFC 1950/1951) into a buffer of the size the caller knows it must fill:
// a PNG's filtered rows. Matches are copied 8 or 16 bytes at a time, where a byte at a time would spend most
// of a picture's load on its long runs.
//
// Strict on purpose: anything doubtful (a stream that runs short or long, reads past its end, uses a preset
// dictionary, or has an over-full code) is refused, so that the caller can leave such a file to a decoder
// that judges it in its own way. The checksum is not read.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class Inflater {
public:
    // True when stream is one whole zlib stream whose data is exactly size bytes, written to out.
    // Otherwise false, with out's bytes unspecified.
    static bool InflateExactly(std::string_view stream, std::uint8_t* out, std::size_t size);
};

} // namespace engine
