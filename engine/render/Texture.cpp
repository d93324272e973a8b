/*
 * Keeps a picture's bytes in memory and marks the texture changed whenever they or its sampling
 * modes are altered. The constructors settle the size once, and the pixel methods rely on the
 * buffer being either empty or exactly width * height * 4 bytes. The cached opacity answer hangs
 * on the version, so a new method that writes pixels must call MarkChanged as well.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace engine {

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0) {}

// Delegating to the NoPixels constructor raises the size first without allocating a buffer that
// would be replaced at once. The byte count is then checked against the raised size: 0 by 5
// becomes 1 by 5 and needs 20 bytes.
Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgbaBottomUp)
    : Texture(std::move(name), width, height, NoPixels{}) {
    const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
    if (rgbaBottomUp.size() == size) pixels_ = std::move(rgbaBottomUp);
    else pixels_.assign(size, 0);
}

Texture::Texture(std::string name, int width, int height, NoPixels)
    : name_(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)) {}

void Texture::SetFilterMode(eFilterMode mode) {
    // Compared before the assignment, so setting the same mode again does not count as a change.
    if (mode != filter_) MarkChanged();
    filter_ = mode;
}

void Texture::SetWrapMode(eWrapMode mode) {
    if (mode != wrap_) MarkChanged();
    wrap_ = mode;
}

bool Texture::IsOpaque() const {
    if (IsRenderTarget() || pixels_.empty()) return false;
    if (opaqueVersion_ != Version()) {
        opaque_ = true;
        // Alpha is the fourth byte of each pixel, hence the start at 3; the first one below 255
        // settles the answer.
        for (std::size_t i = 3; i < pixels_.size(); i += 4)
            if (pixels_[i] != 255) {
                opaque_ = false;
                break;
            }
        opaqueVersion_ = Version();
    }
    return opaque_;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4u];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4u];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    MarkChanged();
}

void Texture::Fill(Color32 c) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
    MarkChanged();
}

// Reads width * height bytes from alpha, unchecked, so the caller must supply that many.
void Texture::SetCoverage(const std::uint8_t* alpha) {
    for (std::size_t i = 0, n = pixels_.size() / 4; i < n; ++i) {
        pixels_[4 * i] = pixels_[4 * i + 1] = pixels_[4 * i + 2] = 255;
        pixels_[4 * i + 3] = alpha[i];
    }
    MarkChanged();
}

void Texture::SetPixelsTopDown(const std::uint8_t* rgba) {
    if (pixels_.empty()) return;
    const std::size_t row = static_cast<std::size_t>(width_) * 4u;
    // With a height of 3, source row 0 lands in row 2 and source row 2 in row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[static_cast<std::size_t>(height_ - 1 - y) * row], rgba + static_cast<std::size_t>(y) * row,
                    row);
    MarkChanged();
}

} // namespace engine
