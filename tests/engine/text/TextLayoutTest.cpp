/*
 * Lays out text with real fonts and checks line breaks, alignment, spacing, rich text tags,
 * fallback glyphs and the reuse of earlier results. The fixture supplies an atlas, a font and
 * settings; its width helper measures with the layout itself, so expected widths follow the
 * installed font instead of fixed numbers. Two parameterised suites feed tables of cases through
 * the wrapping and alignment checks. Y grows upwards throughout, so the first line has the highest
 * baseline.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "tests/support/AllocationCounter.h"

using engine::Font;
using engine::GlyphAtlas;
using engine::HorizontalAlign;
using engine::Rect;
using engine::TextLayout;
using engine::TextSettings;
using engine::VerticalAlign;

namespace {

constexpr int kSize = 20;
// Quads are snapped to whole units, and a glyph's ink may stand a little outside its advance.
constexpr float kInk = 2.0f;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A failed assertion in SetUp makes the framework skip the test body, so no test runs with
        // a null font.
        ASSERT_TRUE(font) << "install the fonts of tools/install-deps.sh";
        settings.font = font;
        settings.fontSize = kSize;
    }

    // The width the font gives a text on one line.
    float Width(std::string_view text, int size = kSize) {
        // Measures with a separate layout and a copy of the settings, so the caller's layout and
        // settings stay as they were. Tags are still parsed if the fixture's rich text setting is
        // on, which lets a test measure bold text.
        TextLayout layout(atlas);
        TextSettings one = settings;
        one.fontSize = size;
        one.wrap = false;
        layout.Layout(text, one);
        return layout.PreferredSize().x;
    }

    // Sum of the coverage a quad samples: a visible glyph has some.
    int Coverage(const TextLayout::Quad& q) const {
        const GlyphAtlas::Page& page = atlas.GetPage(q.page);
        // Texture coordinates are fractions of the page, so they are multiplied back to texels.
        // The cast truncates, and adding 0.5 first rounds to the nearest texel: a product of
        // 15.9999 gives 16 instead of 15.
        int x0 = static_cast<int>(q.uv.x * page.width + 0.5f), y0 = static_cast<int>(q.uv.y * page.height + 0.5f);
        int x1 = static_cast<int>(q.uv.XMax() * page.width + 0.5f);
        int y1 = static_cast<int>(q.uv.YMax() * page.height + 0.5f);
        int sum = 0;
        // The end row and column are excluded, so neighbouring glyphs do not add to the sum. Page
        // rows are packed, one page width apart.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += page.pixels[y * page.width + x];
        return sum;
    }

    // Shared by the helper and the layouts that tests build on it; those are locals of the test
    // body, so they are gone before the atlas is destroyed.
    GlyphAtlas atlas;
    std::shared_ptr<Font> font;
    TextSettings settings;
};

// One row of the wrapping table. The rectangle's width is given as a sample text plus slack, so a
// case stays on the edge of fitting whatever the font's real advances are.
struct WrapCase {
    const char* name;
    std::string text;
    std::string widthOf; // the rectangle is as wide as this text on one line...
    float slack;         // ...plus this much
    // The text expected on each line, without the line feed or the spaces hanging at a break.
    std::vector<std::string> lines;
};

// The test framework finds this by argument type, so it must live in the same namespace as
// WrapCase.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// Decodes UTF-8 with the layout's own parser, so that characters rather than bytes can be counted.
// Rich text is off, so angle brackets would come through as ordinary characters.
std::u32string Utf32(const std::string& text) {
    TextLayout layout;
    TextSettings plain;
    plain.richText = false;
    layout.Layout(text, plain);
    return layout.ParsedText();
}

class Wrapping : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Wrapping, BreaksAtSpacesAndInsideWordsTooLongForALine) {
    const WrapCase& c = GetParam();
    TextLayout layout(atlas);
    settings.rect = Rect(0, 0, Width(c.widthOf) + c.slack, 500);
    layout.Layout(c.text, settings);
    // Stops the test on a wrong count, since the loop below indexes the lines by the expected
    // number.
    ASSERT_EQ(layout.Lines().size(), c.lines.size()) << c.text;
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
        const TextLayout::Line& line = layout.Lines()[k];
        std::size_t visible = 0;
        // Spaces produce no quad, so only the other characters count: "alpha beta" must give 9
        // quads.
        for (char32_t ch : Utf32(c.lines[k])) visible += ch != ' ';
        EXPECT_EQ(line.quadCount, static_cast<int>(visible)) << c.text << " line " << k;
        EXPECT_NEAR(line.width, Width(c.lines[k]), 0.5f) << c.text << " line " << k;
        // A line takes at least one character even when that does not fit, so a single glyph may
        // stick out. Only lines with more than one have to stay within the rectangle.
        if (line.quadCount > 1) {
            EXPECT_LE(line.width, settings.rect.width + 0.01f) << c.text << " line " << k;
        }
    }
}

// In CutWordLeavesItsClosingMark the width holds "abcde" but not the "!" as well. The mark may not
// start a line, so "e" moves down with it, giving "abcd" and "e!". The full-width comma and full
// stop cases work the same way: two ideographs would fit, but the second goes down to stay with
// its mark. The name field becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Text, Wrapping,
    ::testing::Values(
        WrapCase{"FitsExactly", "alpha beta gamma", "alpha beta gamma", 0, {"alpha beta gamma"}},
        WrapCase{"TwoWordsFit", "alpha beta gamma", "alpha beta", 0, {"alpha beta", "gamma"}},
        WrapCase{"JustTooNarrow", "alpha beta gamma", "alpha beta", -0.5f, {"alpha", "beta", "gamma"}},
        WrapCase{"SpacesHangPastTheEdge", "alpha     beta", "alpha", 0.1f, {"alpha", "beta"}},
        WrapCase{"LineFeedsBreak", "alpha\nbeta gamma", "alpha beta gamma", 0, {"alpha", "beta gamma"}},
        WrapCase{"EmptyLineKept", "a\n\nb", "a", 0, {"a", "", "b"}},
        WrapCase{"LongWordBreaksByCharacter", "abcdefghij", "abcde", 0.5f, {"abcde", "fghij"}},
        WrapCase{"LongWordAfterShortOne", "ab cdefghij", "cdefg", 0.5f, {"ab", "cdefg", "hij"}},
        WrapCase{"NoRoomAtAllStillOneCharacterALine", "abc", "", 0.5f, {"a", "b", "c"}},
        WrapCase{"AfterAHyphen", "well-known", "well-kno", 0, {"well-", "known"}},
        WrapCase{"SpacedQuestionMarkStaysWithItsWord",
                 "Encore une fois ?",
                 "Encore une fois",
                 0.5f,
                 {"Encore une", "fois ?"}},
        WrapCase{"CutWordLeavesItsClosingMark", "abcde!", "abcde", 0.5f, {"abcd", "e!"}},
        WrapCase{"BetweenIdeographsNeverBeforeAFullWidthComma", "你好，世界", "你好", 0.5f, {"你", "好，", "世界"}},
        WrapCase{"NeverBeforeAnIdeographicFullStop", "开始。再来", "开始", 0.5f, {"开", "始。", "再来"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, WithoutWrappingLinesRunOn) {
    TextLayout layout(atlas);
    settings.wrap = false;
    // Far narrower than the text, so a single line shows that the width is ignored when wrapping
    // is off.
    settings.rect = Rect(0, 0, 10, 100);
    layout.Layout("alpha beta gamma", settings);
    EXPECT_EQ(layout.Lines().size(), 1u);
}

struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << "horizontal " << static_cast<int>(c.horizontal) << ", vertical " << static_cast<int>(c.vertical);
}

class Alignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, PlacesEachLineAndTheBlockInTheRectangle) {
    // The rectangle starts away from the origin, so a layout that ignored its position would fail.
    // It spans 10 to 310 across and 20 to 220 up, with its centre at (160, 120).
    const Rect rect(10, 20, 300, 200);
    settings.rect = rect;
    settings.horizontal = GetParam().horizontal;
    settings.vertical = GetParam().vertical;
    TextLayout layout(atlas);
    layout.Layout("A wide first line\nshort", settings);
    ASSERT_EQ(layout.Lines().size(), 2u);

    for (const TextLayout::Line& line : layout.Lines()) {
        switch (settings.horizontal) {
        case HorizontalAlign::Left: EXPECT_FLOAT_EQ(line.x, rect.x); break;
        case HorizontalAlign::Center: EXPECT_NEAR(line.x + line.width / 2, rect.Center().x, 1e-3f); break;
        case HorizontalAlign::Right: EXPECT_NEAR(line.x + line.width, rect.XMax(), 1e-3f); break;
        }
        // A line refers to its glyphs as a run of consecutive quads, starting at firstQuad in the
        // layout's single list.
        for (int q = line.firstQuad; q < line.firstQuad + line.quadCount; ++q) {
            const Rect& screen = layout.Quads()[static_cast<std::size_t>(q)].screen;
            EXPECT_GE(screen.x, line.x - kInk);
            EXPECT_LE(screen.XMax(), line.x + line.width + kInk);
            // Ascender and descender are both positive distances, so the ascender is added to the
            // baseline for the top and the descender subtracted for the bottom.
            EXPECT_LE(screen.YMax(), line.baseline + font->Ascender(kSize) + kInk);
            EXPECT_GE(screen.y, line.baseline - font->Descender(kSize) - kInk);
        }
    }

    // The block reaches from the top of the first line down by the preferred height. Its middle is
    // therefore the top minus half the height, and its bottom the top minus all of it.
    float blockTop = layout.Lines()[0].baseline + font->Ascender(kSize);
    float blockHeight = layout.PreferredSize().y;
    EXPECT_NEAR(blockHeight, 2 * font->LineHeight(kSize), 1e-3f);
    switch (settings.vertical) {
    case VerticalAlign::Top: EXPECT_NEAR(blockTop, rect.YMax(), 1e-3f); break;
    case VerticalAlign::Middle: EXPECT_NEAR(blockTop - blockHeight / 2, rect.Center().y, 1e-3f); break;
    case VerticalAlign::Bottom: EXPECT_NEAR(blockTop - blockHeight, rect.y, 1e-3f); break;
    }
}

INSTANTIATE_TEST_SUITE_P(AllNine, Alignment,
                         ::testing::Values(AlignCase{HorizontalAlign::Left, VerticalAlign::Top},
                                           AlignCase{HorizontalAlign::Center, VerticalAlign::Top},
                                           AlignCase{HorizontalAlign::Right, VerticalAlign::Top},
                                           AlignCase{HorizontalAlign::Left, VerticalAlign::Middle},
                                           AlignCase{HorizontalAlign::Center, VerticalAlign::Middle},
                                           AlignCase{HorizontalAlign::Right, VerticalAlign::Middle},
                                           AlignCase{HorizontalAlign::Left, VerticalAlign::Bottom},
                                           AlignCase{HorizontalAlign::Center, VerticalAlign::Bottom},
                                           AlignCase{HorizontalAlign::Right, VerticalAlign::Bottom}));

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    for (float spacing : {1.0f, 1.5f, 0.8f}) {
        settings.lineSpacing = spacing;
        TextLayout layout(atlas);
        layout.Layout("one\ntwo\nthree", settings);
        ASSERT_EQ(layout.Lines().size(), 3u);
        float pitch = font->LineHeight(kSize) * spacing;
        EXPECT_NEAR(layout.Lines()[0].baseline - layout.Lines()[1].baseline, pitch, 1e-3f) << spacing;
        EXPECT_NEAR(layout.Lines()[1].baseline - layout.Lines()[2].baseline, pitch, 1e-3f) << spacing;
        // Spacing stretches only the gaps between baselines, not the last line's own height. Three
        // lines at 1.5 take 2 * 1.5 + 1 = 4 line heights, and at 0.8 they take 2.6.
        EXPECT_NEAR(layout.PreferredSize().y, 2 * pitch + font->LineHeight(kSize), 1e-3f) << spacing;
    }
}

TEST_F(TextLayoutTest, PreferredWidthIsTheLongestUnwrappedLine) {
    // Only as wide as "gamma", so "alpha beta" breaks in two and the text fills three lines. The
    // preferred width still reports the unbroken line, while the preferred height counts the lines
    // after wrapping.
    settings.rect = Rect(0, 0, Width("gamma"), 100);
    TextLayout layout(atlas);
    layout.Layout("alpha beta\ngamma", settings);
    EXPECT_EQ(layout.Lines().size(), 3u);
    EXPECT_NEAR(layout.PreferredSize().x, Width("alpha beta"), 1e-3f);
    EXPECT_NEAR(layout.PreferredSize().y, 3 * font->LineHeight(kSize), 1e-3f);

    // The same layout object is used again, so empty text must also clear the quads and lines of
    // the previous call.
    layout.Layout("", settings);
    EXPECT_TRUE(layout.Quads().empty());
    EXPECT_TRUE(layout.Lines().empty());
    EXPECT_EQ(layout.PreferredSize(), engine::Vector2());
}

TEST_F(TextLayoutTest, SizeAndColourTagsStyleTheirGlyphs) {
    TextLayout layout(atlas);
    layout.Layout("a<size=40><color=#FF000080>a</color></size>a", settings);
    ASSERT_EQ(layout.Quads().size(), 3u);
    const auto& q = layout.Quads();
    // Size 40 is twice the default of 20; asking for only 1.6 times leaves room for quads snapped
    // to whole units.
    EXPECT_GT(q[1].screen.height, 1.6f * q[0].screen.height);
    EXPECT_EQ(q[0].color, settings.color);
    // The last two digits of the tag are alpha: hexadecimal 80 is 128 out of 255.
    EXPECT_EQ(q[1].color, (engine::Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(q[2].color, settings.color);
    ASSERT_EQ(layout.Lines().size(), 1u);
    EXPECT_NEAR(layout.Lines()[0].height, font->LineHeight(40), 1e-3f) << "the tallest glyph sets the line";
    // Tags take no width themselves, so the line is two letters at the normal size and one at 40.
    EXPECT_NEAR(layout.Lines()[0].width, 2 * Width("a") + Width("a", 40), 0.5f);

    EXPECT_NEAR(Width("<b>a</b>") - Width("a"), Font::BoldWidening(kSize), 1e-3f);
    settings.richText = false;
    // With rich text off each of the 8 characters is drawn: 3 for the opening tag, 1 letter and 4
    // for the closing tag.
    layout.Layout("<b>a</b>", settings);
    EXPECT_EQ(layout.Quads().size(), 8u) << "tags shown as written";
}

TEST_F(TextLayoutTest, CyrillicAndChineseGiveVisibleGlyphs) {
    struct Case {
        const char* text;
        // Counts quads, so spaces are left out but punctuation is not: the Russian text has 6
        // letters, a comma and 3 letters, making 10.
        std::size_t glyphs;
    } cases[] = {{"Привет, мир", 10}, {"你好，世界", 5}, {"Level 3: 第三关", 10}};
    for (const Case& c : cases) {
        TextLayout layout(atlas);
        layout.Layout(c.text, settings);
        ASSERT_EQ(layout.Quads().size(), c.glyphs) << c.text;
        for (const TextLayout::Quad& q : layout.Quads()) {
            EXPECT_GT(q.screen.width, 0) << c.text;
            EXPECT_GE(q.uv.x, 0);
            EXPECT_LE(q.uv.XMax(), 1);
            // A quad with valid coordinates could still point at an empty part of the page;
            // summing the texels shows that a glyph is really there.
            EXPECT_GT(Coverage(q), 0) << c.text;
        }
    }
}

TEST_F(TextLayoutTest, ChineseFallsBackToTheChineseFontsAdvances) {
    std::shared_ptr<Font> chinese = font->Fallback();
    ASSERT_TRUE(chinese);
    EXPECT_NEAR(Width("你好"), chinese->Advance(U'你', kSize) + chinese->Advance(U'好', kSize), 1e-3f);
    // Each glyph brings the advance of the font that supplies it, so mixed text adds up advances
    // from both fonts.
    EXPECT_NEAR(Width("a你"), font->Advance(U'a', kSize) + chinese->Advance(U'你', kSize), 1e-3f);
}

// Tiny spaces between ideographs, as rich text may give them, leave the breaks and the line height alone.
TEST_F(TextLayoutTest, TinySpacesLetIdeographsWrap) {
    std::shared_ptr<Font> chinese = font->Fallback();
    ASSERT_TRUE(chinese);
    // Wide enough for two ideographs with one unit to spare for the size 1 space between them. The
    // third ideograph moves to the second line and the full stop follows it, so each line has two
    // quads.
    settings.rect = Rect(0, 0, chinese->Advance(U'中', kSize) * 2 + 1, 100);
    TextLayout layout(atlas);
    layout.Layout("中<size=1> </size>文<size=1> </size>字<size=1> </size>。<size=1> </size>", settings);
    ASSERT_EQ(layout.Lines().size(), 2u);
    EXPECT_EQ(layout.Lines()[0].quadCount, 2);
    EXPECT_EQ(layout.Lines()[1].quadCount, 2);
    EXPECT_NEAR(layout.Lines()[0].height, chinese->LineHeight(kSize), 1e-3f) << "tiny spaces do not shrink the line";
}

TEST_F(TextLayoutTest, SameTextAgainAllocatesNothing) {
    TextLayout layout(atlas);
    settings.rect = Rect(0, 0, 120, 60);
    const std::string text = "<color=#FFCC00>Level</color> 12 — Уровень 第十二关";
    // The address shows later whether the quad storage was kept, and the copy below holds the old
    // values for comparison.
    const TextLayout::Quad* data = layout.Layout(text, settings).data();
    std::vector<TextLayout::Quad> before = layout.Quads();

    long counted = AllocationCount();
    int* volatile probe = new int(0); // the counter itself works (kept, so the pair is not optimised away)
    delete probe;
    ASSERT_EQ(AllocationCount() - counted, 1);
    // The count is read afresh, so that the probe and its check are not included.
    counted = AllocationCount();
    layout.Layout(text, settings);
    // Only the position changes, not the width that decides the breaks. Quads are expected to
    // shift by 7 and keep their texture coordinates, again without allocating.
    settings.rect.x += 7; // a label that moves keeps its lines
    layout.Layout(text, settings);
    EXPECT_EQ(AllocationCount() - counted, 0);
    EXPECT_EQ(layout.Quads().data(), data);
    ASSERT_EQ(layout.Quads().size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) {
        EXPECT_FLOAT_EQ(layout.Quads()[k].screen.x, before[k].screen.x + 7);
        EXPECT_EQ(layout.Quads()[k].uv, before[k].uv);
    }
}

TEST_F(TextLayoutTest, CachedLayoutFollowsTheAtlasWhenItGrows) {
    GlyphAtlas small(64, 1024, 1);
    // Both layouts draw from the same atlas, so glyphs added for one can change the page that the
    // other's stored quads refer to.
    TextLayout label(small), other(small);
    settings.rect = Rect(0, 0, 400, 100);
    label.Layout("Hi", settings);
    std::vector<TextLayout::Quad> before = label.Quads();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(small.GetPage(0).width, 64);

    TextSettings big = settings;
    big.fontSize = 60;
    other.Layout("The quick brown fox", big);
    // Makes sure the page really grew; otherwise the checks below would pass without testing
    // anything.
    ASSERT_GT(small.GetPage(0).width, 64);

    // Text and settings are unchanged, yet the stored coordinates are out of date because they are
    // fractions of the page size. A glyph 8 texels wide is 0.125 of a 64 wide page but 0.0625 of a
    // 128 wide one.
    label.Layout("Hi", settings);
    const GlyphAtlas::Page& page = small.GetPage(0);
    for (std::size_t k = 0; k < before.size(); ++k) {
        const TextLayout::Quad& q = label.Quads()[k];
        EXPECT_EQ(q.screen, before[k].screen);
        EXPECT_FLOAT_EQ(q.uv.width * page.width, before[k].uv.width * 64) << "same texels, new page size";
        // The glyph keeps its texel position when the page grows, so old and new coordinates agree
        // once each is multiplied by its own page width.
        EXPECT_FLOAT_EQ(q.uv.x * page.width, before[k].uv.x * 64);
    }
}

TEST_F(TextLayoutTest, ArbitraryBytesNeverBreakTheLayout) {
    // A fixed seed yields the same texts on every run, so a failing round can be repeated.
    std::mt19937 random(1234);
    // Favours characters that form tags, so that broken and half-finished tags turn up often. The
    // non-ASCII bytes are picked one at a time, which also gives cut-off UTF-8 sequences.
    const char pieces[] = {'<', '>', '=', '#', '/', ' ',    '\n',   'b',   'i',
                           's', 'z', 'e', 'F', '0', '\xE4', '\xB8', '\xAD'};
    TextLayout layout(atlas);
    settings.rect = Rect(0, 0, 30, 30);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Lengths run from 0 to 47, so empty text is covered too.
        int length = static_cast<int>(random() % 48);
        for (int k = 0; k < length; ++k)
            text += random() % 4 == 0 ? static_cast<char>(random() % 256) : pieces[random() % sizeof pieces];
        // Every third round opens with a well-formed size tag from 0 to 99, which includes size
        // zero.
        if (round % 3 == 0) text = "<size=" + std::to_string(random() % 100) + ">" + text;
        layout.Layout(text, settings);
        int quads = 0;
        for (const TextLayout::Line& line : layout.Lines()) quads += line.quadCount;
        // The lines' quad counts must add up to the whole list, whatever the input was.
        EXPECT_EQ(quads, static_cast<int>(layout.Quads().size()));
        for (const TextLayout::Quad& q : layout.Quads()) EXPECT_LT(q.page, atlas.PageCount());
    }
}

} // namespace
