#pragma once
// Reads a PNG's header and chunk list before the decoder sees it. The decoder trusts what a file declares:
// it allocates for a chunk's stated length before the bytes exist, and for the stated picture size before
// it knows the data could fill it. A file that declares more than it holds, a chunk that fails its checksum,
// or a picture larger than the engine ever draws, is refused here with a reason instead.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PngCheck {
public:
    static constexpr unsigned kMaxSide = 8192; // pixels a side; larger than any texture the engine draws

    // True when bytes may be decoded; otherwise false with the reason. A file with empty data chunks is
    // copied into storage without them and bytes then views the copy: the decoder would copy those from a
    // null buffer.
    static bool Check(std::string_view& bytes, std::string& storage, std::string& reason);
    // The four bytes at at (within bytes) as a number, as PNG files store their lengths and sizes.
    static std::uint32_t BigEndian32(std::string_view bytes, std::size_t at);
};

} // namespace engine
