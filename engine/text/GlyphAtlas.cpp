/*
 * Renders glyphs the first time they are asked for and packs their coverage into pages. Get looks
 * a glyph up by key; on a miss it renders the bitmap, asks Place for room, copies the rows in and
 * widens the page's dirty region through Touch. Place works on the last page alone, growing it or
 * adding another when it has no room. pages and layout run index for index, so AddPage and Clear
 * change both together.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/text/Font.h"

namespace engine {

namespace {

// Empty texels after each glyph, so that filtering at a glyph's edge never reads its neighbour.
constexpr int kPadding = 1;

// The font id fills the upper 32 bits; below it come bold (bit 31), italic (bit 30), the size
// (bits 16 to 29) and the glyph. Bold glyph 5 at size 20 has the lower half 0x80140005.
std::uint64_t GlyphKey(const Font& font, std::uint32_t glyph, int size, bool bold, bool italic) {
    // OpenType glyph ids are 16-bit and sizes stay below 2^14.
    return static_cast<std::uint64_t>(font.Id()) << 32 | (bold ? 1ull << 31 : 0) | (italic ? 1ull << 30 : 0) |
           static_cast<std::uint64_t>(size & 0x3FFF) << 16 | (glyph & 0xFFFF);
}

} // namespace

GlyphAtlas::GlyphAtlas(int pageSize_, int maxPageSize_, int maxPages_)
    : maxPageSize(std::max(16, maxPageSize_)), maxPages(std::max(1, maxPages_)) {
    // Set in the body because pageSize is declared before maxPageSize: in the initializer list it
    // would read a limit that is not set yet.
    pageSize = std::clamp(pageSize_, 16, maxPageSize);
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(Font& font, std::uint32_t glyph, int size, bool bold, bool italic) {
    // Clamped before the key is built, so every size past a limit shares one entry with the limit
    // itself.
    size = std::clamp(size, 1, Font::kMaxSize);
    // The blank entry goes in before rendering, so each early return below leaves it behind and
    // the next call does not try again.
    auto [it, inserted] = glyphs.try_emplace(GlyphKey(font, glyph, size, bold, italic));
    Glyph& placed = it->second;
    if (!inserted) return placed;

    Font::GlyphImage image;
    if (!font.Render(glyph, size, bold, italic, image)) return placed; // Render has logged it
    placed.left = image.left;
    placed.top = image.top;
    if (!image.pixels) return placed; // nothing to draw, as for a space
    int page = 0, x = 0, y = 0;
    if (!Place(image.width, image.height, page, x, y)) {
        if (!reportedFull) {
            Log::Error("glyph atlas is full: glyphs from " + font.Name() + " at " + std::to_string(size) +
                       " pixels on are not shown");
            reportedFull = true;
        }
        return placed;
    }
    // Taken only after Place, which may add a page and so move the elements of pages.
    Page& target = pages[static_cast<std::size_t>(page)];
    for (int row = 0; row < image.height; ++row) {
        // Page rows are width bytes apart, the image's rows pitch bytes apart, so rows are copied
        // singly.
        std::memcpy(&target.pixels[static_cast<std::size_t>(y + row) * target.width + x],
                    image.pixels + static_cast<std::ptrdiff_t>(row) * image.pitch,
                    static_cast<std::size_t>(image.width));
    }
    placed.page = page;
    placed.x = x;
    placed.y = y;
    placed.width = image.width;
    placed.height = image.height;
    Touch(static_cast<std::size_t>(page), {x, y, image.width, image.height});
    return placed;
}

Rect GlyphAtlas::Uv(const Glyph& glyph) const {
    if (glyph.page < 0 || glyph.page >= PageCount()) return {};
    const Page& page = pages[static_cast<std::size_t>(glyph.page)];
    float w = static_cast<float>(page.width), h = static_cast<float>(page.height);
    // A glyph at x 64 has u 0.125 on a page 512 wide, and 0.0625 once that page is 1024 wide.
    return {static_cast<float>(glyph.x) / w, static_cast<float>(glyph.y) / h, static_cast<float>(glyph.width) / w,
            static_cast<float>(glyph.height) / h};
}

void GlyphAtlas::MarkClean(int page) {
    if (page >= 0 && page < PageCount()) pages[static_cast<std::size_t>(page)].dirty = {};
}

void GlyphAtlas::Clear() {
    pages.clear();
    layout.clear();
    glyphs.clear();
    reportedFull = false;
    ++version;
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

// Each turn places the glyph, doubles the last page or starts another, so the loop ends.
bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    int w = width + kPadding, h = height + kPadding;
    // Checked first: a glyph too big for the largest page would otherwise use up every page before
    // failing.
    if (w > maxPageSize || h > maxPageSize) return false;
    if (pages.empty()) AddPage();
    while (true) {
        std::size_t last = pages.size() - 1;
        if (PlaceOnPage(last, w, h, x, y, false) || PlaceOnPage(last, w, h, x, y, true)) {
            page = static_cast<int>(last);
            return true;
        }
        if (pages[last].width < maxPageSize) {
            Grow(last);
        } else if (PageCount() < maxPages) {
            AddPage();
        } else {
            return false;
        }
    }
}

// First a shelf of about the glyph's height, else a new shelf; with anyShelf, the lowest shelf it fits on,
// however tall, before the page has to grow.
bool GlyphAtlas::PlaceOnPage(std::size_t index, int w, int h, int& x, int& y, bool anyShelf) {
    Page& page = pages[index];
    PageShelves& shelves = layout[index];
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves.shelves) {
        bool fits = shelf.height >= h && shelf.used + w <= page.width;
        // In whole numbers, a shelf at most a quarter taller than the glyph plus one texel: for h
        // 20, up to 26 (104 <= 104) but not 27.
        bool close = anyShelf || shelf.height * 4 <= h * 5 + 4;
        if (fits && close && (!best || shelf.height < best->height)) best = &shelf;
    }
    // New shelves open only in the strict pass; the anyShelf pass runs after that has failed.
    if (!best && !anyShelf && shelves.nextY + h <= page.height && w <= page.width) {
        shelves.shelves.push_back({shelves.nextY, h, 0});
        shelves.nextY += h;
        best = &shelves.shelves.back();
    }
    if (!best) return false;
    x = best->used;
    y = best->y;
    best->used += w;
    return true;
}

void GlyphAtlas::AddPage() {
    Page page;
    page.width = page.height = pageSize;
    page.pixels.assign(static_cast<std::size_t>(pageSize) * pageSize, 0);
    page.dirty = {0, 0, pageSize, pageSize};
    pages.push_back(std::move(page));
    layout.emplace_back();
}

// The shelves need no change, as they are kept in texels: each one gains room on its right, and
// new ones fit below nextY. Rows are copied one by one because their stride changes.
void GlyphAtlas::Grow(std::size_t index) {
    Page& page = pages[index];
    int width = std::min(page.width * 2, maxPageSize), height = std::min(page.height * 2, maxPageSize);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    for (int row = 0; row < page.height; ++row) {
        std::memcpy(&pixels[static_cast<std::size_t>(row) * width],
                    &page.pixels[static_cast<std::size_t>(row) * page.width], static_cast<std::size_t>(page.width));
    }
    page.pixels = std::move(pixels);
    page.width = width;
    page.height = height;
    page.dirty = {0, 0, width, height};
    ++version;
}

void GlyphAtlas::Touch(std::size_t index, const Region& region) {
    Region& dirty = pages[index].dirty;
    // An empty region must be replaced, not merged, or its zero origin would stretch the box to
    // the page's corner.
    if (dirty.Empty()) {
        dirty = region;
        return;
    }
    int x0 = std::min(dirty.x, region.x), y0 = std::min(dirty.y, region.y);
    int x1 = std::max(dirty.x + dirty.width, region.x + region.width);
    int y1 = std::max(dirty.y + dirty.height, region.y + region.height);
    // The box around both regions: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}.
    dirty = {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
