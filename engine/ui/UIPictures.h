#pragma once
// What the UI needs to know of a picture it draws by name: its size in pixels, the border that a sliced
// image keeps unstretched, and where it sits in its texture. The renderer answers through Source; until
// one is installed every picture reads as one pixel over its whole texture with no border.
#include <cstdint>
#include <string_view>

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector4.h"

namespace engine {

class UIPictures {
public:
    struct Metrics {
        Vector2 size{1, 1};        // pixels
        Vector4 border;            // pixels kept unstretched: left (x), bottom (y), right (z), top (w)
        Rect uv{0, 0, 1, 1};       // in its texture, 0..1, v up
        float pixelsPerUnit = 100; // pixels of the picture that make one world unit
    };
    // False when the name is unknown; out is then left as it was.
    using Source = bool (*)(std::string_view name, Metrics& out);

    static void SetSource(Source source);
    // False, with default metrics, for an empty or unknown name.
    static bool Find(std::string_view name, Metrics& out);
    // Changes whenever the source does, so that images caching their metrics look them up again.
    static std::uint32_t Generation();
};

} // namespace engine
