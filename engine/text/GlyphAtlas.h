#pragma once
// Rendered glyphs packed into 8-bit coverage pages on the CPU, for a renderer to upload as textures.
//
// Glyphs are packed on shelves (rows of similar height). A full page first doubles in both directions up to
// the largest page size, keeping every glyph where it was in texels; then a new page starts. Doubling
// changes the UVs of the glyphs already placed: Version() counts such changes so that cached layouts know
// to look their UVs up again. Each page keeps the region changed since the renderer last took it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Rect.h"

namespace engine {

class Font;

class GlyphAtlas {
public:
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
        bool Empty() const { return width <= 0 || height <= 0; }
        bool operator==(const Region&) const = default;
    };
    // Row 0 of pixels is the top of the page.
    struct Page {
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
        Region dirty; // texels changed since MarkClean; the whole page when it is new or has grown
    };
    // Where a glyph sits. page -1: nothing to draw (a blank glyph, or one that could not be placed).
    struct Glyph {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0; // texels in the page
        int left = 0, top = 0; // the bitmap's top-left corner from the pen on the baseline, pixels, y up
    };

    explicit GlyphAtlas(int pageSize = 512, int maxPageSize = 2048, int maxPages = 4);

    // The glyph at a pixel size in a style, rendered and packed on first use. A glyph that cannot be
    // rendered or placed is logged once and remembered as blank. The reference stays valid until Clear.
    const Glyph& Get(Font& font, std::uint32_t glyph, int size, bool bold = false, bool italic = false);

    // In the page's texture space: (x, y) the texel corner of the glyph's top-left as stored, so the glyph's
    // top edge on screen maps to y and its bottom edge to y + height.
    Rect Uv(const Glyph& glyph) const;

    int PageCount() const { return static_cast<int>(pages.size()); }
    const Page& GetPage(int index) const { return pages[static_cast<std::size_t>(index)]; }
    void MarkClean(int page);
    std::uint32_t Version() const { return version; }
    std::size_t GlyphCount() const { return glyphs.size(); }

    // Forgets every glyph and page; cached layouts see a new Version and place their glyphs again.
    void Clear();

    // The atlas that the game's text shares, so that one texture serves every label.
    static GlyphAtlas& Shared();

private:
    struct Shelf {
        int y = 0, height = 0, used = 0; // used: texels taken from the left
    };
    struct PageShelves {
        std::vector<Shelf> shelves;
        int nextY = 0; // where the next shelf starts
    };

    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceOnPage(std::size_t page, int width, int height, int& x, int& y, bool anyShelf);
    void AddPage();
    void Grow(std::size_t page);
    void Touch(std::size_t page, const Region& region);

    int pageSize, maxPageSize, maxPages;
    std::vector<Page> pages;
    std::vector<PageShelves> layout;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::uint32_t version = 0;
    bool reportedFull = false; // a full atlas is logged once, not for every glyph that misses out
};

} // namespace engine
