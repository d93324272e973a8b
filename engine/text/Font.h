#pragma once
// One face of a TTF, OTF or TTC file, usable at any pixel size: HarfBuzz shapes with it, FreeType renders
// its glyphs. A font may name a fallback font for the characters it lacks (Latin text with Chinese in it).
//
// Files are found by asset name: in the assets folder first, then among the system's fonts through
// fontconfig (by the name's file name only).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/MappedFile.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace engine {

class Font {
public:
    // The bundled fonts: DejaVu Sans for Latin and Cyrillic, WenQuanYi Micro Hei for Chinese.
    static constexpr std::string_view kLatinAsset = "fonts/DejaVuSans.ttf";
    static constexpr std::string_view kChineseAsset = "fonts/wqy-microhei.ttc";
    // Rendered sizes are clamped to this many pixels, so that one glyph always fits an atlas page.
    static constexpr int kMaxSize = 500;

    // Shared while anyone holds it: the same name and face give the same Font. Null (logged) when the file
    // is missing, refused or not a scalable font.
    static std::shared_ptr<Font> Load(std::string_view assetName, int faceIndex = 0);
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file, int faceIndex = 0);
    // The Latin font with the Chinese one as its fallback, loaded on first use and kept; null if either is
    // missing.
    static std::shared_ptr<Font> Default();
    // Lets Resources load fonts by label: kind "font" for .ttf, .ttc and .otf, asset std::shared_ptr<Font>.
    static void RegisterResourceLoader();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name; }
    // Unique for the run, never reused: caches key on it rather than on an address that may come back.
    std::uint32_t Id() const { return id; }

    // 0 when the font has no glyph for c.
    std::uint32_t GlyphIndex(char32_t c) const;
    bool HasGlyph(char32_t c) const { return GlyphIndex(c) != 0; }
    // The unshaped advance of c's glyph, in pixels at size.
    float Advance(char32_t c, float size) const;

    // Refuses (false, logged) a font whose fallback chain would come back to this one.
    bool SetFallback(std::shared_ptr<Font> font);
    const std::shared_ptr<Font>& Fallback() const { return fallback; }

    // Vertical metrics in pixels at size: ascender above the baseline, descender below it (positive), and
    // the distance from one baseline to the next.
    float Ascender(float size) const { return ascender * size / unitsPerEm; }
    float Descender(float size) const { return descender * size / unitsPerEm; }
    float LineHeight(float size) const { return lineHeight * size / unitsPerEm; }

    // HarfBuzz's font at a scale of one font unit; multiply its positions by ShapingScale(size).
    hb_font_t* ShapingFont() const { return shaping; }
    float ShapingScale(float size) const { return size / unitsPerEm; }

    // How much faux bold widens a glyph and its advance, in pixels.
    static float BoldWidening(int size);

    // A rendered glyph: 8-bit coverage rows (pitch bytes apart, top row first), and where the bitmap's
    // top-left corner sits from the pen on the baseline, y up. Valid until this font renders again.
    struct GlyphImage {
        const std::uint8_t* pixels = nullptr;
        int pitch = 0;
        int width = 0, height = 0;
        int left = 0, top = 0;
    };
    // False (logged) when FreeType cannot render the glyph; a blank glyph gives an empty image and true.
    bool Render(std::uint32_t glyph, int size, bool bold, bool italic, GlyphImage& out);

private:
    Font() = default;

    std::string name;
    std::uint32_t id = 0;
    MappedFile data; // the file; FreeType and HarfBuzz both read from it, so it outlives them
    std::shared_ptr<FT_LibraryRec_> library;
    FT_FaceRec_* face = nullptr;
    hb_font_t* shaping = nullptr;
    std::shared_ptr<Font> fallback;
    int renderSize = 0; // the pixel size the face is set to
    float unitsPerEm = 1, ascender = 0, descender = 0, lineHeight = 0;
};

} // namespace engine
