#pragma once
// Turns a label's UTF-8 text with style tags into plain characters and styled spans.
//
// Tags: <size=N> (pixels, 1..Font::kMaxSize, larger is clamped), <color=#RRGGBB> or <color=#RRGGBBAA>
// (the value may be quoted; "colour" is accepted too), <b>, <i>, each closed by </name>. Names are not
// case-sensitive. Each kind nests on its own, so crossed tags (<b><size=20>x</b>y</size>) still do what each
// closing tag says. Anything that is not a well-formed known tag (unknown names, bad values, a closing tag
// with nothing open, a '<' without '>') stays in the text as it was written.
//
// Carriage returns before a line feed are dropped, others become line feeds; tabs become spaces; other
// control characters are dropped; invalid UTF-8 becomes U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

class RichText {
public:
    // Characters [begin, end) of Text() in one style. The spans are in order, cover the text, and no two
    // neighbours share a style.
    struct Span {
        std::uint32_t begin = 0, end = 0;
        int size = 0;
        Color color;
        bool bold = false;
        bool italic = false;

        bool SameStyle(const Span& o) const {
            return size == o.size && color == o.color && bold == o.bold && italic == o.italic;
        }
        bool operator==(const Span&) const = default;
    };

    // With tags false every character is literal. The buffers are kept, so parsing again allocates only
    // when a text is longer than any before.
    void Parse(std::string_view utf8, int baseSize, Color baseColor, bool tags = true);

    const std::u32string& Text() const { return text; }
    const std::vector<Span>& Spans() const { return spans; }

private:
    void Append(char32_t c);
    bool ApplyTag(std::string_view tag);

    std::u32string text;
    std::vector<Span> spans;
    Span style; // the style the next character gets
    std::vector<int> sizes;
    std::vector<Color> colors;
    int boldDepth = 0;
    int italicDepth = 0;
    int baseSize = 0;
    Color baseColor;
};

} // namespace engine
