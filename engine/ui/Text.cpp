/*
 * Lays text out in screen units and emits its glyphs as quads in canvas units. Drawing and size
 * queries share one layout object, so each LayOut call replaces the result of the one before, also
 * for references already handed out.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/text/Font.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Text::RegisterType() {
    TypeRegistry::Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("horizontal", &Text::horizontal)
        .Field("vertical", &Text::vertical)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
}

Text::Text() : layout_(std::make_unique<TextLayout>()) {}
Text::~Text() = default;

const TextLayout& Text::LayOut(int size, Rect local, float scale) {
    // The font is loaded again only when its name changes; a null result is kept too, so a failed
    // load is not retried on each draw.
    if (!fontLoaded_ || loadedFont_ != font) {
        font_ = font.empty() ? nullptr : Font::Load(font); // null falls back to the default font
        loadedFont_ = font;
        fontLoaded_ = true;
    }
    if (!(scale > 0)) scale = 1;
    TextSettings s;
    s.font = font_;
    // Rounded to a whole size of at least 1: 14 at a scale of 1.25 is 17.5 and becomes 18.
    s.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    s.color = Color::White(); // the graphic's colour multiplies at draw time, so recolouring never re-lays
    s.richText = richText;
    s.wrap = wrap;
    s.horizontal = horizontal;
    s.vertical = vertical;
    s.lineSpacing = lineSpacing;
    s.rect = {local.x * scale, local.y * scale, local.width * scale, local.height * scale};
    layout_->Layout(text, s);
    return *layout_;
}

bool Text::PreferredSize(Vector2& out) {
    // Uses the scale of the last draw, or 1 before the first, and divides it out again; Emit
    // stores only positive scales, so the division holds.
    const TextLayout& l = LayOut(DrawnFontSize(), UIRect::LocalRect(*transform()), lastScale_);
    out = l.PreferredSize() / lastScale_;
    return true;
}

void Text::Emit(UIDrawList& list, const UIDrawList::State& state) {
    // An empty text returns before the scale and layout are touched, so both stay as they were.
    if (text.empty()) return;
    lastScale_ = state.scale > 0 ? state.scale : 1.0f;
    const TextLayout& l = LayOut(DrawnFontSize(), UIRect::LocalRect(*transform()), lastScale_);
    Color base = FinalColor(state);
    float inv = 1.0f / lastScale_;
    for (const TextLayout::Quad& g : l.Quads()) {
        // Back to canvas units: a glyph 30 wide at scale 1.5 is emitted 20 wide.
        Rect local{g.screen.x * inv, g.screen.y * inv, g.screen.width * inv, g.screen.height * inv};
        // The atlas counts v down from a glyph's top edge; the draw list counts from corners[0], the bottom.
        UIDrawList::Quad& q =
            EmitRect(list, state, local, {g.uv.x, g.uv.y + g.uv.height, g.uv.width, -g.uv.height}, g.color * base);
        // The quad is marked after it is emitted, with the glyph page its uv belongs to.
        q.source = UIDrawList::SRC_GLYPHS;
        q.glyphPage = g.page;
    }
}

} // namespace engine
