/*
 * Builds PNG bytes in memory for the render tests: whole pictures through stb_image_write, and
 * single big-endian numbers and chunks for files put together by hand.
 */
#include "RenderKit.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace kit {

std::string EncodePng(int w, int h, const unsigned char* rgbaTopDown) { return EncodePng(w, h, 4, rgbaTopDown, -1); }

std::string EncodePng(int w, int h, int channels, const unsigned char* topDown, int filter) {
    std::string out;
    // This is a global of stb: -1 lets it choose a filter for each row, 0 to 4 forces one. It is
    // set back below so that later encodes choose freely again.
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

std::string Chunk(const std::string& type, const std::string& data) {
    return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(0);
}

} // namespace kit
