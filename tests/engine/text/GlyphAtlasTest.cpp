/*
 * Checks how rendered glyphs are cached and packed into texture pages. Get renders a glyph on
 * first request and afterwards returns the same entry; an entry with page -1 has no place, either
 * because it is blank or because it was refused. The tests follow an atlas through its life:
 * filling, reporting the dirty region to upload, growing, opening another page, refusing and
 * clearing. Glyphs come from a real font, so the checks compare rectangles and texels with each
 * other and not with fixed numbers.
 */
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/Font.h"

using engine::Font;
using engine::GlyphAtlas;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Copies a glyph's rectangle out row by row. The page width is read at the time of the call, so
// the same glyph can be compared before and after its page grows. The glyph must have a place,
// since its page is used as an index.
std::vector<std::uint8_t> Texels(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g) {
    const GlyphAtlas::Page& page = atlas.GetPage(g.page);
    std::vector<std::uint8_t> out;
    for (int row = 0; row < g.height; ++row)
        for (int col = 0; col < g.width; ++col) out.push_back(page.pixels[(g.y + row) * page.width + g.x + col]);
    return out;
}

// Rectangles are half-open, so touching edges do not count: a glyph at x 0 with width 10 and
// another at x 10 are apart, because 10 < 10 is false. Glyphs on different pages cannot overlap.
bool Overlap(const GlyphAtlas::Glyph& a, const GlyphAtlas::Glyph& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Load(Font::kLatinAsset);
        ASSERT_TRUE(font);
    }
    // The atlas is asked by the font's glyph index, not by character.
    std::uint32_t Id(char32_t c) { return font->GlyphIndex(c); }
    std::shared_ptr<Font> font;
};

// The address is compared, not just the value: a repeated Get has to return the cached entry
// itself. Another size, bold and italic each add one entry, so the count goes from 1 to 4. `a` is
// read again afterwards, which needs entries to stay put as others are added.
TEST_F(GlyphAtlasTest, EachGlyphIsRenderedOncePerSizeAndStyle) {
    GlyphAtlas atlas;
    const GlyphAtlas::Glyph& a = atlas.Get(*font, Id(U'a'), 20);
    EXPECT_EQ(&atlas.Get(*font, Id(U'a'), 20), &a);
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    atlas.Get(*font, Id(U'a'), 21);
    atlas.Get(*font, Id(U'a'), 20, true);
    atlas.Get(*font, Id(U'a'), 20, false, true);
    EXPECT_EQ(atlas.GlyphCount(), 4u);

    ASSERT_EQ(a.page, 0);
    EXPECT_GT(a.width, 0);
    engine::Rect uv = atlas.Uv(a);
    const GlyphAtlas::Page& page = atlas.GetPage(0);
    // UVs are fractions of the page, so multiplying by the page size has to give back the texel
    // position.
    EXPECT_FLOAT_EQ(uv.x * page.width, a.x);
    EXPECT_FLOAT_EQ(uv.YMax() * page.height, a.y + a.height);

    const GlyphAtlas::Glyph& space = atlas.Get(*font, Id(U' '), 20);
    EXPECT_EQ(space.page, -1) << "blank glyphs take no room";
}

TEST_F(GlyphAtlasTest, DirtyRegionCoversWhatChangedSinceTheLastUpload) {
    GlyphAtlas atlas(256);
    atlas.Get(*font, Id(U'H'), 30);
    EXPECT_EQ(atlas.GetPage(0).dirty, (GlyphAtlas::Region{0, 0, 256, 256})) << "a new page is uploaded whole";
    // Stands in for an upload; from here on the region grows only by what is added.
    atlas.MarkClean(0);
    EXPECT_TRUE(atlas.GetPage(0).dirty.Empty());
    const GlyphAtlas::Glyph& b = atlas.Get(*font, Id(U'B'), 30);
    EXPECT_EQ(atlas.GetPage(0).dirty, (GlyphAtlas::Region{b.x, b.y, b.width, b.height}));
    // A cached glyph writes no texels, so asking for B again must not widen the region.
    atlas.Get(*font, Id(U'B'), 30);
    const GlyphAtlas::Glyph& c = atlas.Get(*font, Id(U'C'), 30);
    const GlyphAtlas::Region& dirty = atlas.GetPage(0).dirty;
    // The region is the box around both new glyphs: with B spanning 20 to 38 and C spanning 40 to
    // 57, it starts at 20 and is 37 wide.
    EXPECT_EQ(dirty.x, std::min(b.x, c.x));
    EXPECT_EQ(dirty.x + dirty.width, std::max(b.x + b.width, c.x + c.width));
}

// A tiny atlas with big glyphs: it doubles, then opens a second page, then refuses, keeping every glyph it
// placed intact and apart.
TEST_F(GlyphAtlasTest, GrowsThenAddsPagesThenRefusesWhenFull) {
    // Pages start at 64, may grow to 128, and there may be 2 of them.
    GlyphAtlas atlas(64, 128, 2);
    const GlyphAtlas::Glyph& first = atlas.Get(*font, Id(U'A'), 40);
    ASSERT_EQ(first.page, 0);
    // Taken before any growth, as the reference for the later check that growing copied the texels
    // correctly.
    std::vector<std::uint8_t> firstTexels = Texels(atlas, first);
    std::uint32_t version = atlas.Version();

    LogCapture log;
    std::vector<GlyphAtlas::Glyph> placed{first};
    int refused = 0;
    for (char32_t c : std::u32string(U"BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")) {
        const GlyphAtlas::Glyph& g = atlas.Get(*font, Id(c), 40);
        // The loop goes on after a refusal, because a smaller glyph may still fit in a gap that a
        // larger one could not use.
        if (g.page < 0) {
            ++refused;
            continue;
        }
        const GlyphAtlas::Page& page = atlas.GetPage(g.page);
        EXPECT_LE(g.x + g.width, page.width);
        EXPECT_LE(g.y + g.height, page.height);
        // Compares with every glyph placed so far, over both pages, which catches a packer that
        // hands out the same room twice.
        for (const GlyphAtlas::Glyph& other : placed) EXPECT_FALSE(Overlap(g, other)) << static_cast<char>(c);
        placed.push_back(g);
    }

    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_EQ(atlas.GetPage(0).width, 128);
    EXPECT_EQ(atlas.GetPage(0).height, 128);
    EXPECT_GT(atlas.Version(), version) << "growing moves UVs, and says so";
    EXPECT_EQ(Texels(atlas, first), firstTexels) << "growing keeps glyphs where they were";
    EXPECT_GT(refused, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a full atlas is reported once";
    EXPECT_TRUE(log.Contains("glyph atlas is full"));

    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_EQ(atlas.Get(*font, Id(U'Z'), 40).page, 0) << "room again after a clear";
}

// A page can reach 32 at most, far too small for a W at size 200. The refusal concerns that glyph
// alone: the dot asked for next still gets a place.
TEST_F(GlyphAtlasTest, GlyphLargerThanAnyPageIsRefused) {
    GlyphAtlas atlas(16, 32, 1);
    LogCapture log;
    EXPECT_EQ(atlas.Get(*font, Id(U'W'), 200).page, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "glyph atlas is full"));
    EXPECT_EQ(atlas.Get(*font, Id(U'.'), 8).page, 0) << "small glyphs still fit";
}

} // namespace
