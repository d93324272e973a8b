/*
 * Checks font loading, glyph coverage, fallback chains and glyph rendering with real font files,
 * then repeats loading with the resource root pointed at a temporary folder. The plain tests call
 * the loader directly and hold the shared pointers while they use the fonts. The fixture tests
 * work through global resource state, so that state is reset before and after each of them.
 * Refusals are checked by the return value together with the captured error log.
 */
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/SystemFonts.h"
#include "tests/support/TempAssets.h"

using engine::Font;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
namespace fs = std::filesystem;

namespace {

TEST(Font, BundledFontsLoadAndAreShared) {
    std::shared_ptr<Font> latin = Font::Load(Font::kLatinAsset);
    std::shared_ptr<Font> chinese = Font::Load(Font::kChineseAsset);
    ASSERT_TRUE(latin);
    ASSERT_TRUE(chinese);
    EXPECT_EQ(Font::Load(Font::kLatinAsset), latin) << "one font per file and face while it is held";
    EXPECT_NE(latin->Id(), chinese->Id());

    EXPECT_GT(latin->Ascender(20), 0.0f);
    EXPECT_GT(latin->Descender(20), 0.0f);
    EXPECT_GE(latin->LineHeight(20), latin->Ascender(20) + latin->Descender(20));
    // Metrics scale in proportion to the size, so doubling 20 to 40 doubles the ascender.
    EXPECT_FLOAT_EQ(latin->Ascender(40), 2 * latin->Ascender(20));
}

TEST(Font, EachFontCoversItsScripts) {
    std::shared_ptr<Font> latin = Font::Load(Font::kLatinAsset);
    std::shared_ptr<Font> chinese = Font::Load(Font::kChineseAsset);
    ASSERT_TRUE(latin && chinese);
    // Looping over a string literal also visits its terminating zero, which the c == 0 test lets
    // through here and in the next loop.
    for (char32_t c : U"AzéЖя") EXPECT_TRUE(c == 0 || latin->HasGlyph(c)) << static_cast<unsigned>(c);
    for (char32_t c : U"中文。你好") EXPECT_TRUE(c == 0 || chinese->HasGlyph(c)) << static_cast<unsigned>(c);
    EXPECT_FALSE(latin->HasGlyph(U'中')) << "the fallback test below relies on this";
    EXPECT_GT(latin->Advance(U'W', 16), latin->Advance(U'i', 16));
}

TEST(Font, DefaultFallsBackToChinese) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->Fallback());
    EXPECT_TRUE(font->Fallback()->HasGlyph(U'中'));
}

TEST(Font, FallbackChainsThatLoopAreRefused) {
    std::shared_ptr<Font> latin = Font::Load(Font::kLatinAsset);
    std::shared_ptr<Font> chinese = Font::Load(Font::kChineseAsset);
    ASSERT_TRUE(latin && chinese);
    // Fonts are shared while held, so this one may already have a fallback; the test compares with
    // what was there instead of assuming null.
    std::shared_ptr<Font> before = chinese->Fallback();
    ASSERT_TRUE(latin->SetFallback(chinese));
    LogCapture log;
    // The Latin font already falls back to the Chinese one, so this link would close a loop of
    // two. The next call tries a loop of one.
    EXPECT_FALSE(chinese->SetFallback(latin));
    EXPECT_FALSE(latin->SetFallback(latin));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "falls back"));
    EXPECT_EQ(chinese->Fallback(), before);
}

TEST(Font, RendersGlyphsAsCoverage) {
    std::shared_ptr<Font> font = Font::Load(Font::kLatinAsset);
    ASSERT_TRUE(font);
    Font::GlyphImage image;
    ASSERT_TRUE(font->Render(font->GlyphIndex(U'H'), 32, false, false, image));
    ASSERT_TRUE(image.pixels);
    EXPECT_GT(image.width, 0);
    EXPECT_GT(image.top, 0) << "H stands on the baseline";
    int covered = 0;
    // Rows lie pitch bytes apart, which need not equal the width, so the index uses pitch. Only
    // pixels above 128 count as covered.
    for (int row = 0; row < image.height; ++row)
        for (int col = 0; col < image.width; ++col) covered += image.pixels[row * image.pitch + col] > 128;
    EXPECT_GT(covered, image.width * image.height / 4);

    // The same image is filled again below, so the plain width has to be saved first.
    int plainWidth = image.width;
    ASSERT_TRUE(font->Render(font->GlyphIndex(U'H'), 32, true, false, image));
    EXPECT_GT(image.width, plainWidth) << "faux bold widens";

    // Rendering a blank glyph succeeds but leaves no pixels, so a caller must test the pointer as
    // well as the result. The image held the bold H until now, so this also shows that the old
    // pointer is cleared.
    ASSERT_TRUE(font->Render(font->GlyphIndex(U' '), 32, false, false, image));
    EXPECT_EQ(image.pixels, nullptr) << "a space is blank";
}

// Fonts come from the assets folder when it has them; names from data never reach outside it.
class FontFiles : public ::testing::Test {
protected:
    FontFiles() { Resources::Reset(); }
    // The destructor body runs before members are destroyed, so the root is reset while the
    // temporary folder object still exists.
    ~FontFiles() override { Resources::Reset(); }
    void SetUp() override {
        ASSERT_FALSE(assets.root.empty());
        Resources::SetRoot(assets.root);
    }
    TempAssets assets;
    // Declared after assets because members are initialised in that order and this reference binds
    // to one of its fields.
    const fs::path& root = assets.root;
};

TEST_F(FontFiles, AssetsFolderCopyIsPreferred) {
    // The Chinese font under the Latin font's name: what loads is the assets folder's file.
    const fs::path installed = engine::SystemFonts::Find("wqy-microhei.ttc");
    ASSERT_FALSE(installed.empty());
    // Copying a file does not create missing folders, so the target folder has to be there first.
    fs::create_directories(root / "fonts");
    fs::copy_file(installed, root / Font::kLatinAsset);
    std::shared_ptr<Font> font = Font::Load(Font::kLatinAsset);
    ASSERT_TRUE(font);
    // The Latin font has no such glyph, as EachFontCoversItsScripts checks, so finding it proves
    // that the copied file was loaded.
    EXPECT_TRUE(font->HasGlyph(U'中'));
}

TEST_F(FontFiles, BadFontsAreRefusedWithAMessage) {
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(root / "notafont.ttf") << "this is text, not a font";
    struct Case {
        const char* name;
        int face;
        const char* message;
    } cases[] = {
        {"fonts/Nowhere.ttf", 0, "font not found: fonts/Nowhere.ttf"},
        {"fonts/", 0, "font"},
        {"../fonts/DejaVuSans.ttf", 0, "refused asset name"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, "refused asset name"},
        {"notafont.ttf", 0, "not a font file"},
        {"fonts/DejaVuSans.ttf", 7, "no face 7"},
        {"fonts/DejaVuSans.ttf", -1, "no face -1"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        LogCapture log;
        EXPECT_EQ(Font::Load(c.name, c.face), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.name;
    }
}

TEST_F(FontFiles, ResourcesLoadFontsByKind) {
    Font::RegisterResourceLoader();
    std::shared_ptr<Font> got;
    bool ok = false;
    // The callbacks write to locals by reference, so the wait must finish before those are read.
    // The cast throws unless the asset holds exactly a shared pointer to Font.
    Resources::LoadAsync(
        std::string(Font::kLatinAsset), "font",
        [&](const std::string&, const std::any& asset) { got = std::any_cast<std::shared_ptr<Font>>(asset); },
        [&](bool succeeded) { ok = succeeded; })
        .WaitForCompletion();
    EXPECT_TRUE(ok);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->HasGlyph(U'Ж'));
}

} // namespace
