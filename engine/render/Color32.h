#pragma once
// A colour in four bytes, as textures and vertices store it.
#include <cstdint>

#include "engine/base/Color.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    // Channels are clamped to 0..1 and rounded to the nearest step.
    static constexpr Color32 From(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;

private:
    static constexpr std::uint8_t Byte(float v) {
        // NaN fails both tests and lands on 0.
        return v >= 1.0f ? 255 : (v > 0.0f ? static_cast<std::uint8_t>(v * 255.0f + 0.5f) : 0);
    }
};

} // namespace engine
