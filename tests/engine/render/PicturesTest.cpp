// Pictures by name: PNG files, their sidecars and sheets, and what is refused.
#include <gtest/gtest.h>

#include <any>

#include "engine/base/Log.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

// Red in the top left pixel, blue elsewhere.
Color32 RedCorner(int x, int y) { return x == 0 && y == 0 ? kRed : kBlue; }

// A file loaded as pictures/Bad.png, and what the log must then say.
struct BadPng {
    const char* name;
    std::string bytes;
    const char* error;
};

struct PictureFiles : ::testing::Test {
    // Each case writes the same Bad.png, and a refusal is remembered by name. Without the Clear,
    // the second case would be answered from the first one's refusal and log nothing.
    template <std::size_t N> void ExpectEachRefused(const BadPng (&cases)[N]) {
        for (const BadPng& c : cases) {
            Pictures::Clear();
            assets.Write("pictures/Bad.png", c.bytes);
            LogCapture log;
            EXPECT_EQ(Pictures::LoadSprite("Bad"), nullptr) << c.name;
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error))
                << c.name << ": " << (log.entries.empty() ? "" : log.entries[0].text);
        }
    }

    // gtest builds the fixture anew for each test, so a test has to write every file it loads.
    kit::TempAssets assets;
};

TEST_F(PictureFiles, APlainPictureIsOneCentredSpriteAtAHundredPixelsAUnit) {
    assets.WritePng("pictures/tiles/Crate.png", 4, 2, RedCorner);
    std::shared_ptr<Sprite> s = Pictures::LoadSprite("tiles/Crate");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), "tiles/Crate");
    // Rects are in texture pixels, as x, y, width and height, so a plain picture covers its whole
    // 4 x 2 texture.
    EXPECT_EQ(s->rect(), Rect(0, 0, 4, 2));
    EXPECT_EQ(s->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100.0f);
    // The file's top row is the texture's highest.
    EXPECT_EQ(s->texture()->GetPixel(0, 1), kRed);
    // Texture rows count from the bottom: in a picture two pixels high the red corner of the
    // file's top row has y 1, and y 0 is the bottom row.
    EXPECT_EQ(s->texture()->GetPixel(0, 0), kBlue);
    // Loaded once: the name with ".png" is the same picture.
    EXPECT_EQ(Pictures::LoadSprite("tiles/Crate.png"), s);
    // Equal pointers: the sprite and the bare texture come from one load, in whichever form the
    // name is asked for.
    EXPECT_EQ(Pictures::LoadTexture("tiles/Crate"), s->texture());
}

TEST_F(PictureFiles, ASidecarSetsPivotPixelsPerUnitRectAndSampling) {
    assets.WritePng("pictures/Bomb.png", 4, 4, RedCorner);
    // The settings text holds a comment line of its own, so the reader has to accept comments in
    // JSON.
    assets.Write("pictures/Bomb.sprite.json", R"({
        // a rect from the top left, y down
        "pivot": [0, 1], "pixelsPerUnit": 2, "rect": [0, 0, 2, 3], "filter": "point", "wrap": "repeat"
    })");
    std::shared_ptr<Sprite> s = Pictures::LoadSprite("Bomb");
    ASSERT_TRUE(s);
    // The file measures from the top, the sprite from the bottom: y = 4 - 0 - 3 = 1, for a rect 3
    // high at the top of a picture 4 high.
    EXPECT_EQ(s->rect(), Rect(0, 1, 2, 3));
    // The rect divided by the texture's 4 x 4 pixels: 1/4 = 0.25, 2/4 = 0.5, 3/4 = 0.75.
    EXPECT_EQ(s->uv(), Rect(0, 0.25f, 0.5f, 0.75f));
    // Unlike the rect, the pivot is not turned over: it is a fraction of the rect with y up, so
    // [0, 1] is the top left corner.
    EXPECT_EQ(s->pivot(), Vector2(0, 1));
    // At 2 pixels a unit, 2 x 3 pixels make 1 x 1.5 units. With the pivot on the top edge the
    // sprite reaches from y -1.5 up to 0.
    EXPECT_EQ(s->SizeInUnits(), Vector2(1, 1.5f));
    // Hanging from its top left corner.
    EXPECT_EQ(s->bounds().Min(), Vector3(0, -1.5f, 0));
    EXPECT_EQ(s->texture()->filterMode(), Texture::FM_POINT);
    EXPECT_EQ(s->texture()->wrapMode(), Texture::WM_REPEAT);
}

TEST_F(PictureFiles, ASheetCutsOnePictureIntoNamedSprites) {
    assets.WritePng("pictures/tiles.png", 8, 4, RedCorner);
    assets.Write("pictures/tiles.sheet.json", R"({
        "pixelsPerUnit": 4,
        "sprites": {
            "Grass": {"rect": [0, 0, 4, 4]},
            "Rock": {"rect": [4, 2, 4, 2], "pivot": [0.5, 0], "pixelsPerUnit": 2}
        }
    })");
    // No file pictures/tiles/Grass.png exists here. The part before the slash finds tiles.png and
    // its sheet, and the last part names the sprite within it.
    std::shared_ptr<Sprite> grass = Pictures::LoadSprite("tiles/Grass");
    std::shared_ptr<Sprite> rock = Pictures::LoadSprite("tiles/Rock");
    ASSERT_TRUE(grass && rock);
    // Both sprites are cut from one texture object, which is what lets them share a draw call
    // later.
    EXPECT_EQ(grass->texture(), rock->texture());
    EXPECT_EQ(grass->rect(), Rect(0, 0, 4, 4));
    // Grass sets no pixelsPerUnit of its own and takes the sheet's 4; Rock's own 2 wins over it.
    EXPECT_FLOAT_EQ(grass->pixelsPerUnit(), 4);
    // Turned over like a sidecar's rect: y = 4 - 2 - 2 = 0, the bottom half of the sheet.
    EXPECT_EQ(rock->rect(), Rect(4, 0, 4, 2));
    // 4 x 2 pixels at Rock's own 2 pixels a unit; the sheet's 4 would give 1 x 0.5.
    EXPECT_EQ(rock->SizeInUnits(), Vector2(2, 1));
    EXPECT_EQ(rock->pivot(), Vector2(0.5f, 0));
}

TEST_F(PictureFiles, AReleasedPictureGoesOnceNothingButTheCacheHoldsIt) {
    assets.WritePng("pictures/tiles/Crate.png", 4, 2, RedCorner);
    // A sheet called tiles stands beside a folder called tiles: tiles/Crate still finds its own
    // PNG, while tiles/Grass comes from the sheet.
    assets.WritePng("pictures/tiles.png", 8, 4, RedCorner);
    assets.Write("pictures/tiles.sheet.json", R"({"sprites": {"Grass": {"rect": [0, 0, 4, 4]}}})");
    std::shared_ptr<Sprite> held = Pictures::LoadSprite("tiles/Crate");
    // The Grass pointer is dropped at the end of this line, so from here on the cache is its only
    // holder, while the test still holds the crate.
    ASSERT_TRUE(held && Pictures::LoadSprite("tiles/Grass"));
    EXPECT_EQ(Pictures::LoadedTextureCount(), 2);

    // Release only notes a request. The texture goes in a later ReleaseUnused, and only if nobody
    // outside the cache holds the picture by then.
    Pictures::Release("tiles/Crate");
    Pictures::Release("tiles/Grass");
    EXPECT_EQ(Pictures::ReleaseUnused(), 0) << "the crate is held; the sheet's sprite stays with its sheet";
    held.reset();
    // The request made before the first pass still stands, so letting go of the crate is enough
    // and Release need not be called again.
    EXPECT_EQ(Pictures::ReleaseUnused(), 1) << "asked once, freed when let go";
    EXPECT_EQ(Pictures::LoadedTextureCount(), 1);

    // Loaded again before the cache got to it: the request is taken back.
    held = Pictures::LoadSprite("tiles/Crate");
    ASSERT_TRUE(held);
    Pictures::Release("tiles/Crate");
    // Loading the name again cancels the pending request. The crate therefore stays cached
    // although nothing outside holds it, and the count is back to two: crate and sheet.
    held = Pictures::LoadSprite("tiles/Crate");
    held.reset();
    EXPECT_EQ(Pictures::ReleaseUnused(), 0);
    EXPECT_EQ(Pictures::LoadedTextureCount(), 2);
}

TEST_F(PictureFiles, BadFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        const char* file;
        const char* text; // empty: a PNG is written there instead
        const char* picture;
        const char* message;
    } cases[] = {
        {"unknown sidecar setting", "pictures/a.sprite.json", "{\n  \"pivots\": [0, 0]\n}", "a",
         "pictures/a.sprite.json:2: a sprite has no setting \"pivots\""},
        {"rect outside the picture", "pictures/b.sprite.json", "{\n\n  \"rect\": [2, 2, 4, 4]\n}", "b",
         "pictures/b.sprite.json:3: rect"},
        {"pixels per unit of zero", "pictures/c.sprite.json", "{\"pixelsPerUnit\": 0}", "c",
         "pictures/c.sprite.json:1: pixelsPerUnit must be above 0"},
        {"a filter that does not exist", "pictures/d.sprite.json", "{\"filter\": \"smooth\"}", "d",
         "\"filter\" must be one of point, bilinear"},
        {"a sheet sprite without a rect", "pictures/e.sheet.json", "{\"sprites\": {\n \"X\": {}\n}}", "e/X",
         "pictures/e.sheet.json:2: sprite \"X\" has no rect"},
        {"a sheet without the sprite", "pictures/f.sheet.json", "{\"sprites\": {\"X\": {\"rect\": [0, 0, 1, 1]}}}",
         "f/Y", "pictures/f.sheet.json has no sprite \"Y\""},
        {"no file at all", "", "", "g", "no picture named \"g\""},
        {"a name leaving the folder", "", "", "../../etc/passwd", "refused asset name"},
    };
    // Every picture the cases name has a PNG of 4 x 4 beside its settings.
    for (const char* png : {"a", "b", "c", "d", "e", "f"})
        assets.WritePng(std::string("pictures/") + png + ".png", 4, 4, RedCorner);
    // There is no Clear between the cases, so each needs a picture name of its own; a name used
    // twice would be answered from memory, without a message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty file name writes no settings: in those cases the picture's name alone is at
        // fault.
        if (*c.file) assets.Write(c.file, c.text);
        LogCapture log;
        EXPECT_EQ(Pictures::LoadSprite(c.picture), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << (log.entries.empty() ? "" : log.entries[0].text);
        // Remembered: asking again says nothing more.
        log.Clear();
        EXPECT_EQ(Pictures::LoadSprite(c.picture), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(PictureFiles, BytesThatAreNotAPngAreRefused) {
    // The ending says PNG, but the content does not begin with the eight signature bytes of one.
    assets.Write("pictures/Fake.png", "GIF89a definitely not a png");
    LogCapture log;
    EXPECT_EQ(Pictures::LoadSprite("Fake"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pictures/Fake.png: not a PNG picture"));
}

using kit::Be32;
using kit::Chunk;

// The five bytes after width and height are 8 bits a sample, colour type 6 (RGBA) and three zeros.
// Their length is passed along because a string built from the bare literal would stop at the
// first zero.
std::string PngStart(std::uint32_t w, std::uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", Be32(w) + Be32(h) + std::string("\x08\x06\0\0\0", 5));
}

TEST_F(PictureFiles, PngsDeclaringMoreThanTheyHoldAreRefusedBeforeDecoding) {
    // PngStart gives 33 bytes: 8 of signature and 25 of header chunk. Cutting at 20 leaves the
    // header chunk's length, its name and the width. A 4000 x 4000 RGBA picture unpacks to about
    // 64 MB, while deflate grows data roughly a thousandfold at best, so 20 bytes cannot hold it.
    const BadPng cases[] = {
        // 41 bytes whose data chunk claims 1.16 GB: the decoder would allocate it before reading.
        {"DataLongerThanTheFile", PngStart(8, 8) + Be32(1157627904) + "IDAT",
         "pictures/Bad.png: chunk IDAT declares 1157627904 bytes, but only 0 follow"},
        {"SideAboveTheLimit", PngStart(8193, 2) + Chunk("IDAT", "x") + Chunk("IEND", ""),
         "pictures/Bad.png: the picture is 8193x2 pixels; at most 8192 a side is drawn"},
        {"MorePixelsThanTheDataCanHold", PngStart(4000, 4000) + Chunk("IDAT", std::string(20, 'x')) + Chunk("IEND", ""),
         "pictures/Bad.png: a 4000x4000 picture cannot come from 20 bytes of picture data"},
        {"HeaderCutShort", PngStart(8, 8).substr(0, 20), "pictures/Bad.png: not a PNG picture (no header chunk)"},
    };
    ExpectEachRefused(cases);
}

// Any chunk whose bytes do not match its CRC-32, the ones the decoder would pass over included.
TEST_F(PictureFiles, AChunkThatFailsItsChecksumIsRefused) {
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    const std::string png = kit::EncodePng(2, 1, pixels);
    // A chunk starts with four bytes of length, then its name, so the chunk begins 4 before the
    // name: byte 33, right after signature and header chunk.
    const std::size_t data = png.find("IDAT") - 4;
    // Returns a copy with one bit changed, leaving png intact for the next case. Byte data + 10 is
    // the third byte of the picture data, after 4 of length and 4 of name; byte 30 lies in the
    // header's checksum, which fills bytes 29 to 32.
    const auto flipped = [&](std::size_t at) {
        std::string bad = png;
        bad[at] = static_cast<char>(bad[at] ^ 0x10);
        return bad;
    };
    std::string textChunk = kit::Chunk("tEXt", "Title");
    textChunk.back() = static_cast<char>(textChunk.back() ^ 1);
    const BadPng cases[] = {
        {"a byte of the picture data", flipped(data + 10),
         "pictures/Bad.png: chunk IDAT at byte 33 fails its checksum"},
        {"the header's checksum", flipped(30), "pictures/Bad.png: chunk IHDR at byte 8 fails its checksum"},
        {"a text chunk", png.substr(0, data) + textChunk + png.substr(data),
         "pictures/Bad.png: chunk tEXt at byte 33 fails its checksum"},
    };
    ExpectEachRefused(cases);
}

// An empty data chunk is legal, but the decoder copies it from a buffer it has not made yet.
TEST_F(PictureFiles, AnEmptyDataChunkIsPassedOver) {
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    const std::string png = kit::EncodePng(2, 1, pixels);
    const std::size_t data = png.find("IDAT") - 4;
    // The empty chunk goes in front of the real one, so it is the first picture data met.
    assets.Write("pictures/Gap.png", png.substr(0, data) + Chunk("IDAT", "") + png.substr(data));
    std::shared_ptr<Texture> tex = Pictures::LoadTexture("Gap");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->GetPixel(1, 0), kBlue);
}

TEST_F(PictureFiles, LabelledLoadsDeliverPicturesAsSprites) {
    RegisterRenderTypes();
    assets.WritePng("pictures/ui/Star.png", 2, 2, RedCorner);
    assets.Write("labels.json", R"({"art": ["pictures/ui/Star.png"]})");
    // Both callbacks capture these locals by reference, so the locals must live until Pump has run
    // them.
    std::shared_ptr<Sprite> got;
    bool completed = false;
    Resources::LoadLabelAsync(
        "art", [&](const std::string&, const std::any& a) { got = std::any_cast<std::shared_ptr<Sprite>>(a); },
        [&](bool ok) { completed = ok; });
    // Both callbacks must have run when Pump returns, as the checks follow at once. The any_cast
    // also checks the type: it throws unless the value is exactly a shared pointer to a Sprite.
    Resources::Pump();
    EXPECT_TRUE(completed);
    ASSERT_TRUE(got);
    // The label lists a path with folder and ending, yet delivers the very sprite the cache has
    // under its short name.
    EXPECT_EQ(got, Pictures::LoadSprite("ui/Star"));
}

} // namespace
