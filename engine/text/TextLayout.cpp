#include "engine/text/TextLayout.h"

#include <hb.h>
#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/Font.h"

namespace engine {

namespace {

// Widths are sums of many float advances; a line that measures its rectangle exactly must still fit.
constexpr float kWidthSlack = 0.01f;
// More fallbacks than any label needs; a longer chain is cut here.
constexpr std::size_t kMaxFonts = 8;

// U+2007, the figure space, is left out because Unicode makes it non-breaking; the zero-width
// space U+200B is in, as a break opportunity without width.
bool IsBreakSpace(char32_t c) {
    return c == ' ' || c == 0x1680 || (c >= 0x2000 && c <= 0x200B && c != 0x2007) || c == 0x205F || c == 0x3000;
}

// Characters that belong with the run around them rather than choosing a font of their own.
bool FollowsNeighbour(char32_t c) {
    if (IsBreakSpace(c) || c == 0x00A0 || (c >= 0x200C && c <= 0x200F) || c == 0x2060 || c == 0xFEFF) return true;
    hb_unicode_general_category_t category = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

// Whether a line may begin with c when a word too long for any line is cut: not with a closing mark, a
// hyphen, a space or a mark, none of which Unicode's rules let follow a break even after an ideograph.
bool MayBeginLine(char32_t c) { return is_line_breakable(0x4E00, c, nullptr) != LINEBREAK_NOBREAK; }

// Returns 0 for characters without a script of their own, such as digits and punctuation, so that
// they can join a run of any script.
int ScriptOf(char32_t c) {
    hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
    if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) return 0;
    return static_cast<int>(script);
}

} // namespace

TextLayout::TextLayout(GlyphAtlas& atlas_) : atlas(atlas_), buffer(hb_buffer_create()) {}

// The layout owns the buffer, so a copy of the object would destroy it twice; the class cannot be
// copied for that reason.
TextLayout::~TextLayout() { hb_buffer_destroy(buffer); }

const std::vector<TextLayout::Quad>& TextLayout::Layout(std::string_view text, const TextSettings& settings) {
    std::shared_ptr<Font> primary = settings.font ? settings.font : Font::Default();
    if (!primary) {
        quads.clear();
        lines.clear();
        preferred = {};
        // The cached text and settings no longer match the emptied result, so the next call with a
        // font must do all the stages.
        valid = false;
        return quads;
    }
    // The font chain is compared besides settings.font, because the default font or a fallback can
    // change while the settings stay equal.
    bool shapeSame = valid && FontsMatch(primary.get()) && text == lastText && settings.font == last.font &&
                     settings.fontSize == last.fontSize && settings.color == last.color &&
                     settings.richText == last.richText;
    // Without wrapping the rectangle's width has no say in where lines end, so a change of it only
    // places them again.
    bool breakSame = shapeSame && settings.wrap == last.wrap && settings.lineSpacing == last.lineSpacing &&
                     (!settings.wrap || settings.rect.width == last.rect.width);
    bool placeSame = breakSame && settings == last;
    if (placeSame && atlasVersion == atlas.Version()) return quads;

    // Stored after the comparisons, which need the old settings, and before the stages, which read
    // their settings from last.
    last = settings;
    if (!shapeSame) {
        lastText.assign(text);
        Shape(primary);
    }
    if (!breakSame) BreakLines();
    // Placing may grow the atlas, which moves the UVs of the glyphs placed before; once every glyph is in,
    // a second pass places them all at their final UVs.
    for (int pass = 0; pass < 3; ++pass) {
        std::uint32_t before = atlas.Version();
        Place();
        if (atlas.Version() == before) break;
    }
    atlasVersion = atlas.Version();
    valid = true;
    return quads;
}

// Walks the chain up to the same limit as Shape. Comparing addresses is enough, because fonts
// holds shared pointers and a font that is still held cannot give up its address to another. The
// final count catches a shortened chain: shaped with two fonts and now having one, k is 1 and the
// size 2.
bool TextLayout::FontsMatch(const Font* primary) const {
    std::size_t k = 0;
    for (const Font* f = primary; f && k < kMaxFonts; f = f->Fallback().get(), ++k) {
        if (k >= fonts.size() || fonts[k].get() != f) return false;
    }
    return k == fonts.size();
}

void TextLayout::Shape(const std::shared_ptr<Font>& primary) {
    fonts.clear();
    for (std::shared_ptr<Font> f = primary; f && fonts.size() < kMaxFonts; f = f->Fallback()) fonts.push_back(f);

    rich.Parse(lastText, std::clamp(last.fontSize, 1, Font::kMaxSize), last.color, last.richText);
    const std::u32string& text = rich.Text();
    const std::vector<RichText::Span>& spans = rich.Spans();
    shaped.clear();

    // Runs end where the style, the font or the script changes, and at line feeds.
    std::uint32_t count = static_cast<std::uint32_t>(text.size());
    std::uint32_t span = 0;
    std::uint32_t i = 0;
    while (i < count) {
        while (spans[span].end <= i) ++span;
        if (text[i] == '\n') {
            Shaped newline;
            newline.cluster = i;
            newline.span = span;
            newline.font = shaped.empty() ? 0 : shaped.back().font;
            newline.newline = true;
            shaped.push_back(newline);
            ++i;
            continue;
        }
        std::uint8_t font = PickFont(text[i], shaped.empty() || shaped.back().newline ? -1 : shaped.back().font);
        int script = ScriptOf(text[i]);
        std::uint32_t end = i + 1;
        for (; end < count && end < spans[span].end && text[end] != '\n'; ++end) {
            if (PickFont(text[end], font) != font) break;
            int next = ScriptOf(text[end]);
            if (next != 0 && script != 0 && next != script) break;
            if (script == 0) script = next;
        }
        ShapeRun(i, end, font, span, script);
        i = end;
    }
    MarkBreaks();
}

void TextLayout::MarkBreaks() {
    static const bool ready = (init_linebreak(), true);
    (void)ready;
    const std::u32string& text = rich.Text();
    breakAfter.resize(text.size());
    if (!text.empty())
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), nullptr, breakAfter.data());
    // A line may begin at the first glyph of a character that Unicode's rules let a line begin with there.
    for (std::size_t k = 0; k < shaped.size(); ++k) {
        Shaped& g = shaped[k];
        const bool clusterStart = k == 0 || shaped[k - 1].cluster != g.cluster;
        g.breakBefore = clusterStart && g.cluster > 0 && breakAfter[g.cluster - 1] != LINEBREAK_NOBREAK &&
                        breakAfter[g.cluster - 1] != LINEBREAK_INSIDEACHAR;
    }
}

// Tries the fonts in chain order, so text returns to the label's own font as soon as that has the
// character. current is the neighbour's font, or -1 for none. The index fits a byte because Shape
// keeps at most kMaxFonts fonts.
std::uint8_t TextLayout::PickFont(char32_t c, int current) const {
    // Marks and joiners stay with their neighbour; a space does too when that font has one.
    if (current >= 0 && FollowsNeighbour(c) &&
        (!IsBreakSpace(c) || fonts[static_cast<std::size_t>(current)]->HasGlyph(c)))
        return static_cast<std::uint8_t>(current);
    for (std::size_t k = 0; k < fonts.size(); ++k) {
        if (fonts[k]->HasGlyph(c)) return static_cast<std::uint8_t>(k);
    }
    // No font has it: the label's own font shows its missing-glyph box.
    return current >= 0 ? static_cast<std::uint8_t>(current) : 0;
}

void TextLayout::ShapeRun(std::uint32_t begin, std::uint32_t end, std::uint8_t fontIndex, std::uint32_t spanIndex,
                          int script) {
    const std::u32string& text = rich.Text();
    const RichText::Span& span = rich.Spans()[spanIndex];
    Font& font = *fonts[fontIndex];

    // One buffer serves every run; clearing it drops the previous run's glyphs along with its
    // direction and script.
    hb_buffer_clear_contents(buffer);
    // The whole text goes in as context, so that shaping at a run's edges sees its neighbours.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                        begin, static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    if (script != 0) hb_buffer_set_script(buffer, static_cast<hb_script_t>(script));
    // Fills in only what is still unset, so it must follow the direction and script above. A run
    // with script 0 gets its script guessed here, if its text has one.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font.ShapingFont(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    float scale = font.ShapingScale(static_cast<float>(span.size));
    float widening = span.bold ? Font::BoldWidening(span.size) : 0.0f;
    for (unsigned g = 0; g < count; ++g) {
        Shaped s;
        s.glyph = infos[g].codepoint;
        // HarfBuzz counts clusters from the start of the whole text passed in, not from begin, so
        // this indexes text directly.
        s.cluster = infos[g].cluster;
        s.span = spanIndex;
        s.font = fontIndex;
        s.space = IsBreakSpace(text[s.cluster]);
        // Bold glyphs advance further by the widening; spaces, for which Place draws nothing, keep
        // their plain advance.
        s.advance = static_cast<float>(positions[g].x_advance) * scale + (s.space ? 0.0f : widening);
        s.xOffset = static_cast<float>(positions[g].x_offset) * scale;
        s.yOffset = static_cast<float>(positions[g].y_offset) * scale;
        shaped.push_back(s);
    }
}

void TextLayout::BreakLines() {
    breaks.clear();
    float maxWidth =
        last.wrap && last.rect.width > 0 ? last.rect.width + kWidthSlack : std::numeric_limits<float>::infinity();
    std::uint32_t count = static_cast<std::uint32_t>(shaped.size());
    std::uint32_t lineStart = 0;
    std::uint32_t lastBreak = 0; // the line's last glyph a new line may begin at; lineStart while there is none
    float x = 0;
    auto widthOf = [&](std::uint32_t from, std::uint32_t to) {
        float w = 0;
        for (std::uint32_t k = from; k < to; ++k) w += shaped[k].advance;
        return w;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        const Shaped& g = shaped[i];
        if (g.newline) {
            EndLine(lineStart, i);
            lineStart = lastBreak = i + 1;
            x = 0;
            continue;
        }
        if (g.breakBefore && i > lineStart) lastBreak = i;
        if (!g.space && x + g.advance > maxWidth && i > lineStart) {
            if (lastBreak > lineStart) {
                EndLine(lineStart, lastBreak);
                lineStart = lastBreak;
                x = widthOf(lineStart, i);
            }
            // A word wider than the line is cut where it overflows, or a little before it so that the next
            // line does not begin with a closing mark; never inside a cluster.
            if (x + g.advance > maxWidth && i > lineStart) {
                std::uint32_t at = CutWord(lineStart, i);
                if (at > lineStart) {
                    EndLine(lineStart, at);
                    lineStart = lastBreak = at;
                    x = widthOf(lineStart, i);
                }
            }
        }
        x += g.advance;
    }
    if (count > 0) EndLine(lineStart, count);

    // Unwrapped, each line the text asked for is as wide as its glyphs.
    float preferredWidth = 0, natural = 0, trailing = 0;
    for (const Shaped& g : shaped) {
        if (g.newline) {
            preferredWidth = std::max(preferredWidth, natural - trailing);
            natural = trailing = 0;
            continue;
        }
        natural += g.advance;
        trailing = g.space ? trailing + g.advance : 0;
    }
    preferred.x = std::max(preferredWidth, natural - trailing);
}

std::uint32_t TextLayout::CutWord(std::uint32_t lineStart, std::uint32_t overflow) const {
    const std::u32string& text = rich.Text();
    std::uint32_t firstCut = lineStart;
    for (std::uint32_t at = overflow; at > lineStart; --at) {
        if (shaped[at].cluster == shaped[at - 1].cluster) continue;
        if (MayBeginLine(text[shaped[at].cluster])) return at;
        if (firstCut == lineStart) firstCut = at;
    }
    return firstCut;
}

// Trailing spaces stay in the line's range and count towards its height, but not its width, so
// that right-aligned and centred text lines up by what is seen.
void TextLayout::EndLine(std::uint32_t first, std::uint32_t end) {
    Break line;
    line.first = first;
    line.end = end;
    std::uint32_t visibleEnd = end;
    while (visibleEnd > first && shaped[visibleEnd - 1].space) --visibleEnd;
    for (std::uint32_t k = first; k < visibleEnd; ++k) line.width += shaped[k].advance;

    float descent = 0;
    auto measure = [&](const Shaped& g) {
        const Font& font = *fonts[g.font];
        float size = static_cast<float>(rich.Spans()[g.span].size);
        line.ascent = std::max(line.ascent, font.Ascender(size));
        descent = std::max(descent, font.Descender(size));
        line.height = std::max(line.height, font.LineHeight(size));
    };
    for (std::uint32_t k = first; k < end; ++k) measure(shaped[k]);
    // An empty line is as tall as the text around it: the line feed that ends it, else the one before it.
    if (first == end) measure(shaped[end < shaped.size() ? end : end - 1]);
    // Mixed fonts can need more than any one font's line height: ascent 16 with descent 4 and
    // ascent 12 with descent 10 need 26, though their own heights may be 20 and 22.
    line.height = std::max(line.height, line.ascent + descent);
    breaks.push_back(line);
}

void TextLayout::Place() {
    quads.clear();
    lines.clear();
    const Rect& rect = last.rect;
    float block = 0;
    for (std::size_t k = 0; k < breaks.size(); ++k)
        block += k + 1 < breaks.size() ? breaks[k].height * last.lineSpacing : breaks[k].height;
    preferred.y = block;

    float top = rect.YMax();
    if (last.vertical == VerticalAlign::Middle) top = rect.y + (rect.height + block) * 0.5f;
    if (last.vertical == VerticalAlign::Bottom) top = rect.y + block;

    const std::vector<RichText::Span>& spans = rich.Spans();
    float y = top;
    for (const Break& b : breaks) {
        Line line;
        line.firstQuad = static_cast<int>(quads.size());
        line.width = b.width;
        line.height = b.height;
        line.baseline = y - b.ascent;
        line.firstCharacter =
            b.first < shaped.size() ? shaped[b.first].cluster : static_cast<std::uint32_t>(rich.Text().size());
        line.x = rect.x;
        if (last.horizontal == HorizontalAlign::Center) line.x += (rect.width - b.width) * 0.5f;
        if (last.horizontal == HorizontalAlign::Right) line.x += rect.width - b.width;

        float pen = line.x;
        float baseline = std::round(line.baseline);
        for (std::uint32_t k = b.first; k < b.end; ++k) {
            const Shaped& g = shaped[k];
            if (g.newline) continue;
            if (!g.space) {
                const RichText::Span& span = spans[g.span];
                const GlyphAtlas::Glyph& placed = atlas.Get(*fonts[g.font], g.glyph, span.size, span.bold, span.italic);
                if (placed.page >= 0) {
                    float left = std::round(pen + g.xOffset) + static_cast<float>(placed.left);
                    float glyphTop = std::round(baseline + g.yOffset) + static_cast<float>(placed.top);
                    Quad quad;
                    quad.screen = Rect(left, glyphTop - static_cast<float>(placed.height),
                                       static_cast<float>(placed.width), static_cast<float>(placed.height));
                    quad.uv = atlas.Uv(placed);
                    quad.page = placed.page;
                    quad.color = span.color;
                    quads.push_back(quad);
                }
            }
            pen += g.advance;
        }
        line.quadCount = static_cast<int>(quads.size()) - line.firstQuad;
        lines.push_back(line);
        y -= b.height * last.lineSpacing;
    }
}

} // namespace engine
