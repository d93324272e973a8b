#pragma once
// Writes a frame read back from the screen (rows bottom first, as GL reads them) to
// $KINDLING_SCREENSHOT_DIR/<name>.png when that variable names a folder, for a person to look at. It
// carries the PNG writer: include it in one source file of each test executable.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/render/Color32.h"

namespace uitest {

inline bool ScreenshotsWanted() {
    const char* dir = std::getenv("KINDLING_SCREENSHOT_DIR");
    return dir && *dir;
}

// True when nothing was asked for or the file was written.
inline bool SaveFrame(const std::vector<engine::Color32>& pixels, int width, int height, const std::string& name) {
    if (!ScreenshotsWanted()) return true;
    const std::filesystem::path dir = std::getenv("KINDLING_SCREENSHOT_DIR");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<engine::Color32> topDown(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * width), width,
                    topDown.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * width));
    const std::string path = (dir / (name + ".png")).string();
    return stbi_write_png(path.c_str(), width, height, 4, topDown.data(), width * 4) != 0;
}

} // namespace uitest
