// The UI over the cameras' picture: quads become screen geometry with their pictures and clips, and
// the UI learns its pictures' sizes and borders from the picture files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/device/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/UIOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RegisterUITypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UILayout.h"
#include "tests/support/GlDriversStay.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

// Gives each test the same picture and sidecar. The two sides differ and so do the four border
// numbers, so a swapped axis or order shows in the comparisons.
struct UIPicturesFromFiles : ::testing::Test {
    kit::TempAssets assets;
    void SetUp() override {
        assets.WritePng("pictures/ui/Panel.png", 40, 20, [](int, int) { return Color32(9, 9, 9, 255); });
        assets.Write("pictures/ui/Panel.sprite.json", R"({"border": [4, 3, 2, 1], "pixelsPerUnit": 50})");
        RegisterRenderTypes();
    }
};

TEST_F(UIPicturesFromFiles, MetricsComeFromTheSidecar) {
    UIPictures::Metrics m;
    ASSERT_TRUE(UIPictures::Find("ui/Panel", m));
    EXPECT_EQ(m.size, Vector2(40, 20));
    EXPECT_EQ(m.border, Vector4(4, 3, 2, 1));
    EXPECT_EQ(m.uv, Rect(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(m.pixelsPerUnit, 50);
    LogCapture log;
    EXPECT_FALSE(UIPictures::Find("ui/Nothing", m));
}

// Opposite borders are added before they are held against the size: 3 and 2 each fit a picture 4
// pixels wide, but 3 + 2 = 5 does not, so no sprite is made.
TEST_F(UIPicturesFromFiles, ABorderWiderThanThePictureIsRefused) {
    assets.WritePng("pictures/ui/Thin.png", 4, 4, [](int, int) { return Color32(); });
    assets.Write("pictures/ui/Thin.sprite.json", "{\n\"border\": [3, 0, 2, 0]}");
    LogCapture log;
    EXPECT_EQ(Pictures::LoadSprite("ui/Thin"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pictures/ui/Thin.sprite.json:2: border is wider than the sprite"));
}

// Six quads go in and four batches come out: the two plain colours join, the sprite and its
// clipped twin take one each, the missing picture becomes a plain colour, and the glyph quad
// leaves nothing. Five quads of 4 vertices give the 20 counted below.
TEST_F(UIPicturesFromFiles, QuadsKeepTheirOrderPicturesAndClips) {
    UIDrawList ui;
    UIDrawList::State plain, clipped;
    clipped.clipped = true;
    clipped.clip = Rect(0, 0, 50, 50);
    // The quads keep pointers to these strings, not copies, so both must live until Build has run.
    const std::string panel = "ui/Panel", missing = "ui/Nothing";
    auto quad = [&](const UIDrawList::State& s, UIDrawList::eSource source, const std::string* picture) {
        UIDrawList::Quad& q = ui.Add(s);
        q.corners[0] = {10, 20};
        q.corners[1] = {10, 70};
        q.corners[2] = {110, 70};
        q.corners[3] = {110, 20};
        q.uv = Rect(0.25f, 0.5f, 0.5f, 0.25f);
        q.color = Color(1, 0, 0, 0.5f);
        q.source = source;
        q.picture = picture;
    };
    quad(plain, UIDrawList::SRC_COLOR, nullptr);
    quad(plain, UIDrawList::SRC_COLOR, nullptr); // joins the one before
    quad(plain, UIDrawList::SRC_SPRITE, &panel);
    quad(clipped, UIDrawList::SRC_SPRITE, &panel); // same picture, but clipped: a batch of its own
    LogCapture log;
    quad(plain, UIDrawList::SRC_TEXTURE, &missing); // no file: plain colour
    quad(plain, UIDrawList::SRC_GLYPHS, nullptr);   // no such glyph page: nothing

    UIOverlay overlay;
    DrawList out;
    overlay.Build(ui, out);
    const auto& b = out.Batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].texture, nullptr);
    EXPECT_EQ(b[0].indexCount, 12u);
    EXPECT_EQ(b[1].texture, Pictures::LoadTexture("ui/Panel").get());
    EXPECT_FALSE(b[1].clipped);
    EXPECT_TRUE(b[2].clipped);
    EXPECT_EQ(b[2].clip, Rect(0, 0, 50, 50));
    // Without a texture this batch resembles the first, yet it stays last: joined to b[0] it would
    // be drawn under the sprites added before it.
    EXPECT_EQ(b[3].texture, nullptr);
    EXPECT_EQ(out.Vertices().size(), 20u);
    // Corner 0 takes the uv rect's start, corner 2 its end; colour as given.
    const RenderVertex& first = out.Vertices()[0];
    EXPECT_EQ(first.position, Vector3(10, 20, 0));
    EXPECT_EQ(first.uv, Vector2(0.25f, 0.5f));
    // Half alpha becomes 128: 0.5 * 255 = 127.5, rounded up.
    EXPECT_EQ(first.color, Color32(255, 0, 0, 128));
    const RenderVertex& opposite = out.Vertices()[2];
    EXPECT_EQ(opposite.position, Vector3(110, 70, 0));
    EXPECT_EQ(opposite.uv, Vector2(0.75f, 0.75f));
}

// The UI drawn on the offscreen driver, over a camera's background.
// The overlay holds a picture only for the builds that draw it, so one no image shows any more can go.
TEST_F(UIPicturesFromFiles, APictureNoBuildDrawsCanBeFreed) {
    const std::string panel = "ui/Panel";
    UIDrawList drawn, empty;
    UIDrawList::Quad& q = drawn.Add(UIDrawList::State{});
    q.source = UIDrawList::SRC_SPRITE;
    q.picture = &panel;
    UIOverlay overlay;
    DrawList out;
    overlay.Build(drawn, out);
    // With the name released, the overlay's own hold from the build above is what keeps the count
    // at 0.
    Pictures::Release(panel);
    EXPECT_EQ(Pictures::ReleaseUnused(), 0) << "drawn by the last build";
    const int loaded = Pictures::LoadedTextureCount();
    out.Clear();
    overlay.Build(empty, out);
    EXPECT_EQ(Pictures::ReleaseUnused(), 1);
    EXPECT_EQ(Pictures::LoadedTextureCount(), loaded - 1);
    out.Clear();
    overlay.Build(drawn, out);
    EXPECT_NE(out.Batches().at(0).texture, nullptr) << "drawn again, it is read again";
}

TEST(UIOnScreen, ImagesDrawOverTheCamerasInsideTheirMasks) {
    // Set before the window is created, because SDL picks its video driver when video starts; the
    // last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window::Settings settings;
    settings.offscreen = true;
    auto window = Window::Create(settings);
    auto graphics = window ? Graphics::Create(Graphics::BE_GLES, window.get()) : nullptr;
    if (!graphics) GTEST_SKIP() << "no offscreen OpenGL ES 3 context on this machine (see the log)";

    kit::Scene scene;
    Screen::SetSize(window->Width(), window->Height());
    RegisterUITypes();
    scene.AddCamera(5)->backgroundColor = Color(0, 0, 1);
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    // Anchors and pivot at zero make the position the offset of the box's lower left corner from
    // its parent's, and sizeDelta its full size. Red thus covers x 10 to 110 and y 20 to 70.
    auto box = [&](const char* name, float x, float y, float w, float h, GameObject* parent) {
        GameObject* obj = GameObject::Create(name, parent->transform());
        RectData& r = obj->transform()->MakeRect();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {x, y};
        r.sizeDelta = {w, h};
        return obj;
    };
    box("Red", 10, 20, 100, 50, canvasObj)->AddComponent<Image>()->color = Color(1, 0, 0);
    // A mask over the left half of a wide green bar: only that half shows.
    GameObject* mask = box("Mask", 200, 300, 50, 40, canvasObj);
    mask->AddComponent<Mask>()->showMaskGraphic = false;
    mask->AddComponent<Image>();
    // Placed at its parent's corner, the bar would fill x 200 to 300, but the mask ends at 250:
    // the pixel at 220 is green and the one at 270 shows the camera's blue.
    box("Green", 0, 0, 100, 40, mask)->AddComponent<Image>()->color = Color(0, 1, 0);
    // A "T": wide at the top, narrow at the bottom, so a text drawn upside down would show.
    auto* letter = box("Letter", 300, 500, 200, 200, canvasObj)->AddComponent<Text>();
    letter->text = "T";
    letter->fontSize = 120;

    UILayout::Run();
    graphics->RenderFrame(scene.world);
    auto at = [&](int x, int y) {
        std::vector<Color32> px;
        EXPECT_TRUE(graphics->ReadPixels(nullptr, x, y, 1, 1, px));
        return px.empty() ? Color32() : px[0];
    };
    EXPECT_EQ(at(60, 45), Color32(255, 0, 0, 255));
    EXPECT_EQ(at(5, 5), Color32(0, 0, 255, 255));
    EXPECT_EQ(at(220, 320), Color32(0, 255, 0, 255));
    EXPECT_EQ(at(270, 320), Color32(0, 0, 255, 255)); // beyond the mask

    std::vector<Color32> px;
    ASSERT_TRUE(graphics->ReadPixels(nullptr, 300, 500, 200, 200, px));
    // Starting values outside the rows 0 to 199: if no pixel passes, top stays below bottom and
    // the assertion after the loop stops the test.
    int top = -1, bottom = 200;
    std::vector<int> inked(200, 0);
    // The camera's blue has no red in it, so red above 128 marks the letter and leaves out its
    // faint edges. Rows count upwards, so the largest y is the letter's top.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (px[static_cast<std::size_t>(y * 200 + x)].r > 128) {
                ++inked[static_cast<std::size_t>(y)];
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
    ASSERT_GT(top, bottom) << "the letter was not drawn";
    const int height = top - bottom;
    // Rows a tenth of the height in from either end are compared, away from blurred edges: for a
    // height of 80, 8 below the top and 8 above the bottom. The bar must hold more than twice the
    // stem's ink.
    EXPECT_GT(inked[static_cast<std::size_t>(top - height / 10)],
              2 * inked[static_cast<std::size_t>(bottom + height / 10)]);
}

} // namespace
