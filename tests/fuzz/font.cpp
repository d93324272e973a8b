// A font file from anywhere: refused with a reason, or loaded, and then every glyph it draws is packed into
// the atlas within its pages, and laying text out in it (rich text, wrapping, sizes) gives quads on pages
// that exist. Only the public face of the text module is used: how fonts are found and lines broken may change.
#include <fstream>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Small pages that fill and grow within a few glyphs, so packing and growing are fuzzed too.
constexpr int kPageSize = 64, kMaxPageSize = 128, kMaxPages = 2;

void RequireInAtlas(const engine::GlyphAtlas& atlas, int page, int x, int y, int width, int height) {
    fuzz::Require(page >= 0 && page < atlas.PageCount(), "a drawn glyph is on a page of the atlas");
    const engine::GlyphAtlas::Page& p = atlas.GetPage(page);
    fuzz::Require(x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= p.width && y + height <= p.height,
                  "a glyph lies within its page");
    fuzz::Require(p.pixels.size() == static_cast<std::size_t>(p.width) * p.height, "a page has a byte a texel");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::ScratchDataFolder() / "fuzz.ttf";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::LogCapture log;
    std::shared_ptr<engine::Font> font = engine::Font::LoadFile(file);
    fuzz::RequireRefusalLogged(font != nullptr, log, "the font loader");
    if (!font) return 0;

    engine::GlyphAtlas atlas(kPageSize, kMaxPageSize, kMaxPages);
    for (std::uint32_t glyph = 0; glyph < 24; ++glyph)
        for (int pixels : {7, 40}) {
            const engine::GlyphAtlas::Glyph& g = atlas.Get(*font, glyph, pixels, glyph % 3 == 1, glyph % 3 == 2);
            if (g.page >= 0) RequireInAtlas(atlas, g.page, g.x, g.y, g.width, g.height);
        }

    engine::TextLayout layout(atlas);
    engine::TextSettings settings;
    settings.font = font;
    settings.rect = {0, 0, 90, 60};
    for (const char* text : {"AB ab 1 Aa\nbB", "<b>A</b> <i>ab</i> <size=90>B</size> <color=#ff0000>1</color>",
                             "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b", "\xe4\xb8\xad A\xcc\x81 \xf0\x9f\x94\xa5"})
        for (int pixels : {5, 24}) {
            settings.fontSize = pixels;
            for (const engine::TextLayout::Quad& q : layout.Layout(text, settings))
                fuzz::Require(q.page >= 0 && q.page < atlas.PageCount(), "a quad draws from a page of the atlas");
        }
    return 0;
}
