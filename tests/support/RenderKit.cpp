/*
 * Builds PNG and zlib bytes in memory for the render tests. Whole pictures go through the stb
 * encoder, while the chunk, checksum and stream helpers let a test put a file together piece by
 * piece. Chunk and StoredZlib both end their output with a checksum written by Be32. The only
 * state that calls share is the encoder's global filter setting.
 */
#include "RenderKit.h"

#include <algorithm>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace kit {

std::string EncodePng(int w, int h, const unsigned char* rgbaTopDown) { return EncodePng(w, h, 4, rgbaTopDown, -1); }

std::string EncodePng(int w, int h, int channels, const unsigned char* topDown, int filter) {
    std::string out;
    // The encoder takes its filter from a global, so a forced one is put back to -1 after the
    // call.
    stbi_write_force_png_filter = filter;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
        },
        &out, w, h, channels, topDown, w * channels);
    stbi_write_force_png_filter = -1;
    return out;
}

std::string Be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // The low bit leaves first and folds in the polynomial when it was 1. With the inversions
        // at both ends, empty input gives 0.
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1u ? 0xedb88320u : 0u);
    }
    return ~crc;
}

std::string Chunk(const std::string& type, const std::string& data) {
    // The length counts data alone, but the CRC covers type and data.
    return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

std::string Deflate(const std::string& data) {
    int size = 0;
    unsigned char* stream = stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(data.data())),
                                               static_cast<int>(data.size()), &size, 8);
    std::string out(reinterpret_cast<char*>(stream), static_cast<std::size_t>(size));
    STBIW_FREE(stream);
    return out;
}

std::string StoredZlib(const std::string& data) {
    std::string out("\x78\x01", 2);
    // A stored block's length has 16 bits, hence 65535. 65536 bytes make blocks of 65535 and 1,
    // the second marked last; empty data still gets one empty last block.
    for (std::size_t at = 0; at < data.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        out += static_cast<char>(at + n >= data.size() ? 1 : 0);
        // Length and its complement go low byte first, unlike the big-endian checksum at the end.
        out += {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(~n), static_cast<char>(~n >> 8)};
        out += data.substr(at, n);
    }
    return out + Be32(Adler32(data));
}

std::uint32_t Adler32(const std::string& data) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

} // namespace kit
