/*
 * Scans the text once from left to right. Parse offers each possible tag to ApplyTag, which
 * changes the current style, and decodes the rest for Append, which opens a new span only when the
 * style differs from the last span's. Open sizes and colours sit on stacks, bold and italic are
 * depth counts, so a closing tag undoes only its own kind. When ApplyTag returns false it has
 * changed nothing, and Parse keeps the '<' as text.
 */
#include "engine/text/RichText.h"

#include <algorithm>

#include "engine/text/Font.h"

namespace engine {

namespace {

// Longer than any tag we know, with room for a quoted colour; beyond it a '<' is only a character.
constexpr std::size_t kMaxTagLength = 32;
constexpr char32_t kReplacement = 0xFFFD;

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// One character from i on, i moved past it; a bad or truncated sequence gives U+FFFD for its first byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    // Continuation bytes, 0xC0, 0xC1 and bytes above 0xF4 cannot start a character, so their
    // length stays 0.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // goes 0x2, 0x82, 0x20AC.
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a good character after it survives: E2 41 'B'
            // cannot swallow the 'A' that 41 stands for.
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

// Removes one matching pair of quotes. The size test keeps a single quote mark from counting as
// both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseSize(std::string_view v, int& out) {
    // Six digits at most keep value within 999999, so the sum below cannot overflow an int.
    if (v.empty() || v.size() > 6) return false;
    int value = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1) return false;
    out = std::min(value, Font::kMaxSize);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes two hex digits per channel; with six digits alpha stays 1. "#FF8000" gives 1, 128/255, 0,
// 1. out is written only on success.
bool ParseColor(std::string_view v, Color& out) {
    if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        int high = HexDigit(v[1 + k * 2]);
        int low = HexDigit(v[2 + k * 2]);
        if (high < 0 || low < 0) return false;
        channels[k] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

} // namespace

void RichText::Parse(std::string_view utf8, int size, Color color, bool tags) {
    text.clear();
    spans.clear();
    sizes.clear();
    colors.clear();
    boldDepth = 0;
    italicDepth = 0;
    baseSize = size;
    baseColor = color;
    style = Span{0, 0, size, color, false, false};

    std::size_t i = 0;
    while (i < utf8.size()) {
        char c = utf8[i];
        if (tags && c == '<') {
            std::size_t close = i + 1;
            // Stopping at another '<' gives that one its own try: in "a<b<i>" the first stays text
            // and <i> still works. The length limit bounds the scan for each '<', with up to 32
            // characters between the brackets.
            while (close < utf8.size() && close - i <= kMaxTagLength && utf8[close] != '>' && utf8[close] != '<')
                ++close;
            if (close < utf8.size() && utf8[close] == '>' && ApplyTag(utf8.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        if (c == '\r') {
            ++i;
            // The line feed is not consumed here; the next turn appends it, so the pair gives one
            // line break.
            if (i < utf8.size() && utf8[i] == '\n') continue;
            Append('\n');
            continue;
        }
        char32_t cp = DecodeUtf8(utf8, i);
        if (cp == '\t') cp = ' ';
        if ((cp < 0x20 && cp != '\n') || cp == 0x7F) continue;
        Append(cp);
    }
}

// Spans open only when a character arrives, so "<b></b>x" leaves no empty bold span. "a<b>b</b>"
// gives [0, 1) and [1, 2).
void RichText::Append(char32_t c) {
    if (spans.empty() || !spans.back().SameStyle(style)) {
        style.begin = static_cast<std::uint32_t>(text.size());
        spans.push_back(style);
    }
    text.push_back(c);
    spans.back().end = static_cast<std::uint32_t>(text.size());
}

bool RichText::ApplyTag(std::string_view tag) {
    if (!tag.empty() && tag[0] == '/') {
        std::string_view name = tag.substr(1);
        if (EqualsNoCase(name, "size") && !sizes.empty()) {
            // Popped before the style is read, so it falls back to the tag still open around this
            // one: after <size=20><size=30>x</size> the size is 20 again.
            sizes.pop_back();
            style.size = sizes.empty() ? baseSize : sizes.back();
        } else if ((EqualsNoCase(name, "color") || EqualsNoCase(name, "colour")) && !colors.empty()) {
            colors.pop_back();
            style.color = colors.empty() ? baseColor : colors.back();
        } else if (EqualsNoCase(name, "b") && boldDepth > 0) {
            // Still bold while an outer <b> is open, as after <b><b>x</b>.
            style.bold = --boldDepth > 0;
        } else if (EqualsNoCase(name, "i") && italicDepth > 0) {
            style.italic = --italicDepth > 0;
        } else {
            return false;
        }
        return true;
    }

    std::size_t equals = tag.find('=');
    // Without an '=' the count is npos, and name is the whole tag.
    std::string_view name = tag.substr(0, equals);
    if (equals == std::string_view::npos) {
        if (EqualsNoCase(name, "b")) {
            ++boldDepth;
            style.bold = true;
        } else if (EqualsNoCase(name, "i")) {
            ++italicDepth;
            style.italic = true;
        } else {
            return false;
        }
        return true;
    }
    std::string_view value = Unquote(tag.substr(equals + 1));
    if (EqualsNoCase(name, "size")) {
        int size = 0;
        // Parsed into a local first, so that a bad value leaves the stack and the style as they
        // were.
        if (!ParseSize(value, size)) return false;
        sizes.push_back(size);
        style.size = size;
        return true;
    }
    if (EqualsNoCase(name, "color") || EqualsNoCase(name, "colour")) {
        Color color;
        if (!ParseColor(value, color)) return false;
        colors.push_back(color);
        style.color = color;
        return true;
    }
    return false;
}

} // namespace engine
