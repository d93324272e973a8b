/*
 * Finds a font file, maps it and opens it twice over the same bytes: with FreeType for glyph
 * images and with HarfBuzz for shaping. Load turns an asset name into a path and hands it to
 * LoadFile, which keeps weak references so that the same file and face share one Font while
 * somebody holds it. Both libraries number glyphs alike, so Render can draw the glyphs that
 * shaping picks. Render reuses the face's single glyph slot, so an image must be used before the
 * same font renders another.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/text/SystemFonts.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// One FreeType library for all fonts; each font holds it, so it goes only after the last font.
std::shared_ptr<FT_LibraryRec_> Library() {
    // Weak, so this static does not keep FreeType running: it shuts down with the last font and
    // the next load starts it again.
    static std::weak_ptr<FT_LibraryRec_> shared;
    std::shared_ptr<FT_LibraryRec_> library = shared.lock();
    if (library) return library;
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) {
        Log::Error("font: FreeType would not start");
        return nullptr;
    }
    library = std::shared_ptr<FT_LibraryRec_>(raw, [](FT_Library lib) { FT_Done_FreeType(lib); });
    shared = library;
    return library;
}

// Loaded fonts by file and face. Expired entries are dropped on the next load rather than by the font's
// destructor, which may run after this map is gone at exit.
std::map<std::string, std::weak_ptr<Font>>& LoadedFonts() {
    static std::map<std::string, std::weak_ptr<Font>> fonts;
    return fonts;
}

// The error_code overload does not throw; a path that cannot be examined counts as no file.
bool IsFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool FindFontFile(std::string_view assetName, fs::path& out) {
    if (!Resources::Resolve(assetName, out)) return false; // refused names are logged there
    if (IsFile(out)) return true;
    // For "fonts/Some.ttf" the system is asked for "Some.ttf"; a name ending in a slash leaves
    // nothing to ask for.
    fs::path fileName = fs::path(std::string(assetName)).filename();
    if (fileName.empty()) {
        Log::Error("font not found: " + std::string(assetName));
        return false;
    }
    // By the name's file name only: a name from data never becomes a path outside the assets folder.
    out = SystemFonts::Find(fileName.string());
    if (!out.empty()) {
        Log::Info("font " + std::string(assetName) + " is not among the assets; using " + out.string());
        return true;
    }
    Log::Error("font not found: " + std::string(assetName));
    return false;
}

} // namespace

std::shared_ptr<Font> Font::Load(std::string_view assetName, int faceIndex) {
    fs::path file;
    if (!FindFontFile(assetName, file)) return nullptr;
    return LoadFile(file, faceIndex);
}

// The key is the resolved path plus the face, such as "/a/b.ttc#1", so different spellings of one
// path share a Font. A font enters the table only once complete; each early return drops the
// half-built one, and the destructor frees what it had got.
std::shared_ptr<Font> Font::LoadFile(const fs::path& file, int faceIndex) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(file, ec);
    std::string key = (ec ? file : canonical).string() + "#" + std::to_string(faceIndex);
    auto& loaded = LoadedFonts();
    std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = loaded.find(key); it != loaded.end()) return it->second.lock();

    std::shared_ptr<Font> font(new Font());
    font->name = file.filename().string();
    // FreeType takes a negative index as a query about the file, not as a face to load.
    if (faceIndex < 0) {
        Log::Error("font: no face " + std::to_string(faceIndex) + " in " + file.string());
        return nullptr;
    }
    if (!font->data.Open(file)) {
        Log::Error("font: cannot read " + file.string());
        return nullptr;
    }
    font->library = Library();
    if (!font->library) return nullptr;
    FT_Error error = FT_New_Memory_Face(font->library.get(), font->data.data(), static_cast<FT_Long>(font->data.size()),
                                        faceIndex, &font->face);
    if (error != 0) {
        font->face = nullptr;
        Log::Error("font: not a font file, or no face " + std::to_string(faceIndex) + ": " + file.string());
        return nullptr;
    }
    if (!FT_IS_SCALABLE(font->face) || font->face->units_per_EM == 0) {
        Log::Error("font: not a scalable font: " + file.string());
        return nullptr;
    }
    // The blob does not copy the bytes, so the mapping must outlive it. Each destroy call below
    // gives up only our own reference: the HarfBuzz font keeps the face, which keeps the blob.
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(font->data.data()), static_cast<unsigned>(font->data.size()),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    hb_blob_destroy(blob);
    font->shaping = hb_font_create(face);
    hb_face_destroy(face);
    font->unitsPerEm = static_cast<float>(font->face->units_per_EM);
    // With the scale equal to the em, HarfBuzz answers in whole font units, independent of the
    // pixel size.
    hb_font_set_scale(font->shaping, font->face->units_per_EM, font->face->units_per_EM);

    font->ascender = static_cast<float>(font->face->ascender);
    // FreeType's descender is negative below the baseline; ours is positive. With ascender 1900,
    // descender -500 and height 2300, the line height becomes 2400, so neighbouring lines do not
    // overlap.
    font->descender = static_cast<float>(-font->face->descender);
    font->lineHeight = std::max(static_cast<float>(font->face->height), font->ascender + font->descender);
    static std::uint32_t nextId = 1;
    font->id = nextId++;
    loaded[key] = font;
    return font;
}

// Tried once per run: after a failure later calls return null without searching or logging again.
std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static bool tried = false;
    if (tried) return font;
    tried = true;
    std::shared_ptr<Font> latin = Load(kLatinAsset);
    std::shared_ptr<Font> chinese = Load(kChineseAsset);
    if (!latin || !chinese) {
        Log::Error("font: the default fonts are missing; text is not shown");
        return nullptr;
    }
    // Load may return a font already in use elsewhere, so a fallback set there is kept.
    if (!latin->fallback) latin->SetFallback(chinese);
    font = latin;
    return font;
}

void Font::RegisterResourceLoader() {
    Resources::RegisterLoader("font",
                              [](const std::string& name, std::any& asset) {
                                  std::shared_ptr<Font> font = Load(name);
                                  if (!font) return false;
                                  // The any holds exactly std::shared_ptr<Font>, the type an
                                  // any_cast has to name.
                                  asset = font;
                                  return true;
                              },
                              {".ttf", ".ttc", ".otf"});
}

// Runs before the members are destroyed, so the library and the mapped file are still there for
// both calls. The null checks serve fonts that LoadFile gave up on.
Font::~Font() {
    if (shaping) hb_font_destroy(shaping);
    if (face) FT_Done_Face(face);
}

std::uint32_t Font::GlyphIndex(char32_t c) const { return FT_Get_Char_Index(face, c); }

// At 2048 units per em, an advance of 1024 units at size 24 gives 12 pixels. The fallback is not
// consulted: a missing character gets the advance of glyph 0.
float Font::Advance(char32_t c, float size) const {
    return static_cast<float>(hb_font_get_glyph_h_advance(shaping, GlyphIndex(c))) * ShapingScale(size);
}

// Walks the new chain from its first font, so a font is also refused as its own fallback. This
// keeps every chain finite, which the walk itself relies on. Null clears the fallback.
bool Font::SetFallback(std::shared_ptr<Font> font) {
    for (const Font* f = font.get(); f; f = f->fallback.get()) {
        if (f == this) {
            Log::Error("font: " + name + " cannot fall back to " + font->name + ", which falls back to it");
            return false;
        }
    }
    fallback = std::move(font);
    return true;
}

// Whole pixels, at least one: size 10 gives 1, 36 gives 2 (1.5 rounded up) and 48 gives 2.
float Font::BoldWidening(int size) { return std::max(1.0f, std::round(static_cast<float>(size) / 24.0f)); }

bool Font::Render(std::uint32_t glyph, int size, bool bold, bool italic, GlyphImage& out) {
    out = {};
    size = std::clamp(size, 1, kMaxSize);
    if (size != renderSize) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
            Log::Error("font: " + name + " cannot be set to " + std::to_string(size) + " pixels");
            // Sizes are clamped to 1 or more, so 0 matches none and the next call sets the face
            // again.
            renderSize = 0;
            return false;
        }
        renderSize = size;
    }
    // Light hinting moves outlines only vertically, so the unhinted advances the shaper gives still match.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        Log::Error("font: " + name + " cannot render glyph " + std::to_string(glyph));
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    if (italic) {
        FT_Matrix shear{0x10000, 0x3800, 0, 0x10000}; // x += 0.22 y: a lean of about 12 degrees
        FT_Outline_Transform(&slot->outline, &shear);
    }
    if (bold) {
        // Outline coordinates are in 64ths of a pixel, so a widening of 2 pixels is 128.
        FT_Pos strength = static_cast<FT_Pos>(BoldWidening(size) * 64.0f);
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        Log::Error("font: " + name + " cannot render glyph " + std::to_string(glyph));
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.pitch = bitmap.pitch;
    out.pixels = bitmap.buffer;
    // A negative pitch stores the rows bottom first; start from the top row so that rows step by pitch.
    if (out.pitch < 0 && out.height > 0)
        out.pixels = bitmap.buffer + static_cast<std::ptrdiff_t>(out.height - 1) * -out.pitch;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    if (out.width == 0 || out.height == 0) out.pixels = nullptr;
    return true;
}

} // namespace engine
