#pragma once
// The UI's geometry for one frame, in drawing order: canvases by sorting order, then each canvas's
// hierarchy in pre-order. A quad names what it samples (a picture by name, a glyph page of the shared
// atlas, or nothing: plain colour), carries its colour with every canvas-group alpha applied, and an
// optional clip rectangle from the masks above it. The renderer draws the quads with straight alpha,
// discarding fragments outside the clip. Storage is kept between frames.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"

namespace engine {

class UIDrawList {
public:
    enum eSource : std::uint8_t {
        SRC_COLOR,   // no texture
        SRC_SPRITE,  // picture is a sprite name; uv within the sprite's texture
        SRC_TEXTURE, // picture is a texture name; uv as the raw image's uvRect (may repeat past 0..1)
        SRC_GLYPHS,  // glyphPage of GlyphAtlas::Shared(); uv as GlyphAtlas::Uv (v down from the page's top row)
    };

    // What the layout hands down to every graphic it visits.
    struct State {
        float alpha = 1; // product of the canvas groups above
        float scale = 1; // the canvas's scale factor: canvas units to screen pixels
        int canvas = 0;  // index of the root canvas in drawing order
        bool clipped = false;
        Rect clip; // screen pixels, when clipped
    };

    struct Quad {
        Vector2 corners[4]; // screen pixels: bottom left, top left, top right, bottom right
        Rect uv;            // at corners[0] (x, y) to corners[2] (x + width, y + height)
        Color color;
        eSource source = SRC_COLOR;
        // Owned by the graphic that emitted it; valid until the end of the frame.
        const std::string* picture = nullptr;
        int glyphPage = 0;
        int canvas = 0;
        bool clipped = false;
        Rect clip;
    };

    void Clear() { quads_.clear(); }
    // A quad with the state's canvas and clip; the caller fills the rest.
    Quad& Add(const State& state);
    const std::vector<Quad>& Quads() const { return quads_; }

private:
    std::vector<Quad> quads_;
};

} // namespace engine
