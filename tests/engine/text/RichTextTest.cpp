/*
 * Checks the parser that turns UTF-8 text with markup into plain 32-bit text plus spans of size,
 * colour, bold and italic. Most of the behaviour is in one table: each case is parsed with the
 * same base style, its spans are rewritten as text with a style, and the two lists are compared.
 * The spans have to cover the text in order without gaps. Separate tests cover markup switched
 * off, reuse of one object and input cut at any byte.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Font.h"

using engine::Color;
using engine::RichText;

namespace {

// This size and kWhite are given to the parser as the base style and are also the defaults of
// Styled, so a case spells out only what its tags change.
constexpr int kBase = 16;
constexpr Color kWhite = Color::White();
constexpr Color kRed{1, 0, 0, 1};

// A span written as the characters it covers and their style.
struct Styled {
    // With the defaults below, {U"c"} alone means "c in the base style".
    std::u32string text;
    int size = kBase;
    Color color = kWhite;
    bool bold = false;
    bool italic = false;
};

// A span holds begin and end positions in the decoded text, end excluded, so its length is end -
// begin. The positions count code points and not input bytes.
std::vector<Styled> Describe(const RichText& rich) {
    std::vector<Styled> out;
    for (const RichText::Span& s : rich.Spans())
        out.push_back({rich.Text().substr(s.begin, s.end - s.begin), s.size, s.color, s.bold, s.italic});
    return out;
}

struct Case {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // Raw bytes, so a case can hold broken UTF-8. A byte that fits no valid sequence becomes one
    // U+FFFD: after \xC3 the "(" is not a continuation, so \xC3 is replaced and "(" is kept. The
    // five bytes of the overlong and surrogate case give five replacements.
    std::string input;
    // An empty list means no spans at all, not one span of no length.
    std::vector<Styled> expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ParsesIntoStyledSpans) {
    const Case& c = GetParam();
    RichText rich;
    rich.Parse(c.input, kBase, kWhite);
    std::vector<Styled> got = Describe(rich);
    // Fatal, because the loop below indexes both lists with the same number.
    ASSERT_EQ(got.size(), c.expected.size()) << c.input;
    // Joining the pieces and comparing with the whole text catches gaps and overlaps between
    // spans.
    std::u32string whole;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].text, c.expected[k].text) << c.input << " span " << k;
        EXPECT_EQ(got[k].size, c.expected[k].size) << c.input << " span " << k;
        EXPECT_EQ(got[k].color, c.expected[k].color) << c.input << " span " << k;
        EXPECT_EQ(got[k].bold, c.expected[k].bold) << c.input << " span " << k;
        EXPECT_EQ(got[k].italic, c.expected[k].italic) << c.input << " span " << k;
        whole += got[k].text;
    }
    EXPECT_EQ(whole, rich.Text()) << "spans cover the text in order";
}

// Hexadecimal 80 is 128, so the alpha is 128 / 255, about 0.502. It is written as the same
// division because colours are compared directly.
const Color kHalfGreen{0, 1, 0, 128.0f / 255.0f};

// A closing tag ends the latest open tag of its own kind, whatever was opened in between: in
// "<b><size=20>x</b>y</size>z", x is bold at 20, y plain at 20 and z back to base. A tag that
// cannot be read stays in the text, as does a close with nothing open. A tab becomes a space,
// "\r\n" and a lone "\r" become one line feed, and \x01 is dropped. That literal is split before
// "e" because \x01e would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(Case{"Plain", "Hello", {{U"Hello"}}}, Case{"Empty", "", {}},
                      Case{"SizeThenPlain", "<size=20>Big</size> small", {{U"Big", 20}, {U" small"}}},
                      Case{"NestedSizeInColour",
                           "<color=#FF0000>a<size=30>b</size>c</color>d",
                           {{U"a", kBase, kRed}, {U"b", 30, kRed}, {U"c", kBase, kRed}, {U"d"}}},
                      Case{"InnerSizeWinsAndOuterComesBack",
                           "<size=10>a<size=40>b</size>c</size>",
                           {{U"a", 10}, {U"b", 40}, {U"c", 10}}},
                      Case{"ColourWithAlpha", "<color=#00FF0080>x</color>", {{U"x", kBase, kHalfGreen}}},
                      Case{"QuotedValuesAndCase",
                           "<COLOR=\"#ff0000\">x</Color><Size='12'>y</SIZE>",
                           {{U"x", kBase, kRed}, {U"y", 12}}},
                      Case{"BritishColour", "<colour=#FF0000>x</colour>", {{U"x", kBase, kRed}}},
                      Case{"BoldAndItalic",
                           "<b>a<i>b</i></b>c",
                           {{U"a", kBase, kWhite, true}, {U"b", kBase, kWhite, true, true}, {U"c"}}},
                      Case{"CrossedTagsCloseTheirOwnKind",
                           "<b><size=20>x</b>y</size>z",
                           {{U"x", 20, kWhite, true}, {U"y", 20}, {U"z"}}},
                      Case{"UnclosedRunsToTheEnd", "a<b>bold", {{U"a"}, {U"bold", kBase, kWhite, true}}},
                      Case{"TinySpaceBetweenIdeographs", "中<size=1> </size>文", {{U"中"}, {U" ", 1}, {U"文"}}},
                      Case{"OversizeIsClamped", "<size=9999>x", {{U"x", engine::Font::kMaxSize}}},
                      Case{"EmptyTagsMergeAway", "<b></b>a<size=20></size>b", {{U"ab"}}},
                      Case{"UnknownTagIsText", "<foo>x</foo>", {{U"<foo>x</foo>"}}},
                      Case{"UnmatchedCloseIsText", "</size>x</b>", {{U"</size>x</b>"}}},
                      Case{"BadSizesAreText",
                           "<size=abc>a<size=>b<size=0>c<size=-3>d<size=2.5>e",
                           {{U"<size=abc>a<size=>b<size=0>c<size=-3>d<size=2.5>e"}}},
                      Case{"BadColoursAreText",
                           "<color=#GG0000>a<color=#FFF>b<color=red>c<color=FF0000>d",
                           {{U"<color=#GG0000>a<color=#FFF>b<color=red>c<color=FF0000>d"}}},
                      Case{"LessThanWithoutTag", "a < b > c", {{U"a < b > c"}}},
                      Case{"OpenAngleBeforeTag", "<<b>>", {{U"<"}, {U">", kBase, kWhite, true}}},
                      Case{"TruncatedTag", "abc<size=2", {{U"abc<size=2"}}},
                      Case{"EmptyAngles", "<>x</>", {{U"<>x</>"}}},
                      Case{"TagValueWithSpaces", "<size = 20>x", {{U"<size = 20>x"}}},
                      Case{"ControlCharacters",
                           "a\tb\r\nc\rd\x01"
                           "e",
                           {{U"a b\nc\nde"}}},
                      Case{"Cyrillic", "Привет", {{U"Привет"}}},
                      Case{"InvalidUtf8", "a\xFF\xC3(b\xE4\xB8", {{U"a\uFFFD\uFFFD(b\uFFFD\uFFFD"}}},
                      Case{"OverlongAndSurrogate", "\xC0\xAF\xED\xA0\x80", {{U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The last argument turns markup off, so all eight characters stay in one span of the base style.
TEST(RichText, TagsAreLiteralWhenRichTextIsOff) {
    RichText rich;
    rich.Parse("<b>x</b>", kBase, kWhite, false);
    EXPECT_EQ(rich.Text(), U"<b>x</b>");
    ASSERT_EQ(rich.Spans().size(), 1u);
    EXPECT_FALSE(rich.Spans()[0].bold);
}

// The first text leaves two tags open at its end. A parser that kept its stack of styles or its
// spans would give the second text size 30 or bold.
TEST(RichText, ParsingAgainForgetsTheLastText) {
    RichText rich;
    rich.Parse("<size=30><b>long styled text", kBase, kWhite);
    rich.Parse("x", 12, kRed);
    ASSERT_EQ(rich.Spans().size(), 1u);
    EXPECT_EQ(rich.Text(), U"x");
    EXPECT_EQ(rich.Spans()[0], (RichText::Span{0, 1, 12, kRed, false, false}));
}

// Every cut of a tag-laden text, as a label typed out letter by letter shows it, parses without harm.
TEST(RichText, EveryPrefixOfTaggedTextParses) {
    // Holds Cyrillic and Chinese as well as tags, so cuts also land inside multi-byte characters.
    const std::string text = "<color=#12345678><size=22>Пр<b>и</b>вет</size> 中文 <i>x</i></color>";
    RichText rich;
    for (std::size_t n = 0; n <= text.size(); ++n) {
        rich.Parse(std::string_view(text).substr(0, n), kBase, kWhite);
        // A byte yields at most one character, so the text cannot be longer than the prefix. A cut
        // tag shows this at its limit: the prefix "<colo" is kept as five characters.
        EXPECT_LE(rich.Text().size(), n);
        // A prefix of nothing, or of complete tags alone, has no spans, and back() needs at least
        // one.
        if (!rich.Spans().empty()) {
            EXPECT_EQ(rich.Spans().back().end, rich.Text().size());
        }
    }
}

} // namespace
