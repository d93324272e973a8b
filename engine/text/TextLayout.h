#pragma once
// Lays a label's text out in its rectangle: rich-text styles, shaping per run, a fallback font for the
// characters the label's font lacks, wrapping where Unicode's line-breaking rules (UAX #14) allow it (after
// spaces and hyphens, between ideographs, never before a closing mark; a word wider than the line is cut
// between characters), alignment and line spacing. The result is one quad per visible glyph, in the atlas's pages.
//
// Each TextLayout keeps its last result: laying out the same text with the same settings again costs a
// comparison and allocates nothing. A moved rectangle only re-places the lines, a new width only re-breaks
// them, and an atlas that has grown since only refreshes the UVs. Left to right only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"
#include "engine/text/TextSettings.h"

struct hb_buffer_t;

namespace engine {

class Font;

class TextLayout {
public:
    struct Quad {
        Rect screen; // y up, snapped to whole units so that glyphs drawn one texel per unit stay sharp
        Rect uv;     // as GlyphAtlas::Uv: uv.y is the texel row of the glyph's top edge
        int page = 0;
        Color color;
    };
    struct Line {
        int firstQuad = 0, quadCount = 0;
        float x = 0;                      // where the pen starts, after alignment
        float width = 0;                  // the advances of the line, trailing spaces left out
        float baseline = 0;               // y up
        float height = 0;                 // from the top of this line to the top of the next, before line spacing
        std::uint32_t firstCharacter = 0; // in ParsedText(); an empty line's is the line feed that ends it
    };

    // The atlas must outlive the layout.
    explicit TextLayout(GlyphAtlas& atlas = GlyphAtlas::Shared());
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The quads stay valid until the next Layout on this object. Without a font (none given and the default
    // fonts missing) the result is empty.
    const std::vector<Quad>& Layout(std::string_view text, const TextSettings& settings);

    const std::vector<Quad>& Quads() const { return quads; }
    const std::vector<Line>& Lines() const { return lines; }
    // The text as laid out: rich-text tags taken out, one element a code point.
    const std::u32string& ParsedText() const { return rich.Text(); }
    // Width: the longest line if nothing wrapped; height: the lines as laid out, line spacing included.
    Vector2 PreferredSize() const { return preferred; }
    // The next Layout starts from scratch, as after a font's fallback or glyphs have changed.
    void Invalidate() { valid = false; }

private:
    struct Shaped {
        std::uint32_t glyph = 0;
        std::uint32_t cluster = 0; // index of its first character in the parsed text
        std::uint32_t span = 0;
        std::uint8_t font = 0;    // index into fonts
        bool space = false;       // hangs past the line's end
        bool breakBefore = false; // a new line may begin with it
        bool newline = false;     // not a glyph: the end of a line the text asked for
        float advance = 0, xOffset = 0, yOffset = 0;
    };
    struct Break {
        std::uint32_t first = 0, end = 0; // glyphs [first, end)
        float width = 0, ascent = 0, height = 0;
    };

    bool FontsMatch(const Font* primary) const;
    void Shape(const std::shared_ptr<Font>& primary);
    void ShapeRun(std::uint32_t begin, std::uint32_t end, std::uint8_t font, std::uint32_t span, int script);
    std::uint8_t PickFont(char32_t c, int current) const;
    void MarkBreaks();
    void BreakLines();
    std::uint32_t CutWord(std::uint32_t lineStart, std::uint32_t overflow) const;
    void EndLine(std::uint32_t first, std::uint32_t end);
    void Place();

    GlyphAtlas& atlas;
    hb_buffer_t* buffer = nullptr;
    RichText rich;
    std::vector<std::shared_ptr<Font>> fonts; // the font and its fallbacks when last shaped
    std::vector<Shaped> shaped;
    std::vector<char> breakAfter; // per character of the parsed text: whether a line may break after it
    std::vector<Break> breaks;
    std::vector<Quad> quads;
    std::vector<Line> lines;
    Vector2 preferred;

    bool valid = false;
    std::string lastText;
    TextSettings last;
    std::uint32_t atlasVersion = 0;
};

} // namespace engine
