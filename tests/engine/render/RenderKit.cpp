#include "RenderKit.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace kit {

std::string EncodePng(int w, int h, const unsigned char* rgbaTopDown) {
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
        },
        &out, w, h, 4, rgbaTopDown, w * 4);
    return out;
}

} // namespace kit
