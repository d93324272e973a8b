// The GLES back end on SDL's offscreen driver (Mesa's software renderer): what reaches the pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/device/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "tests/support/GlDriversStay.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

// Also what a camera clears to in these tests unless its background is set.
const Color32 kBlack{0, 0, 0, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};

class Gles : public ::testing::Test {
protected:
    void SetUp() override {
        const Window::Settings defaults;
        const std::string why = rendertest::OpenOffscreen(defaults.width, defaults.height, window, graphics);
        if (!why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override {
        // The renderer goes first, while its window still exists.
        graphics.reset();
        window.reset();
    }

    // A null source reads the window; y counts upwards from the bottom.
    Color32 At(int x, int y, const RenderTexture* source = nullptr) {
        std::vector<Color32> px;
        EXPECT_TRUE(graphics->ReadPixels(source, x, y, 1, 1, px));
        return px.empty() ? Color32() : px[0];
    }
    // units is the side of the square in world units: the picture is 16 pixels wide, so 16 / units
    // pixels a unit makes it span that many. For 40 units that is 0.4 pixels a unit.
    SpriteRenderer* Square(Vector3 at, Color32 colour, float units = 1.0f) {
        auto tex = kit::SolidTexture("square", 16, 16, colour);
        return scene.AddSprite("square", Sprite::Create("square", tex, 16.0f / units), at);
    }

    kit::Scene scene;
    std::unique_ptr<Window> window;
    std::unique_ptr<Graphics> graphics;
};

// The tolerance absorbs rounding in blending and conversion; alpha is not compared.
void ExpectColour(Color32 actual, Color32 expected, int tolerance = 2) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(Gles, SpriteLandsWhereTheCameraPutsItForBothWindowShapes) {
    Camera* cam = scene.AddCamera(5);
    Square({1, 2, 0}, kRed);
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{540, 960}, Shape{960, 540}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        ASSERT_TRUE(window->SetSize(shape.width, shape.height));
        // The resize has to reach Screen before rendering, because the camera takes its shape from
        // there.
        ASSERT_EQ(Screen::Width(), shape.width);
        graphics->RenderFrame(scene.world);
        // A unit is a tenth of the height whatever the shape; the square spans x 0.5..1.5, y 1.5..2.5.
        const float unit = shape.height / 10.0f;
        // At 540 x 960 a unit is 96 pixels and the centre falls on (366, 672); at 960 x 540 it is
        // 54 pixels and the centre falls on (534, 378).
        const Vector3 centre = cam->WorldToScreenPoint({1, 2, 0});
        EXPECT_NEAR(centre.x, shape.width / 2.0f + unit, 0.01f);
        EXPECT_NEAR(centre.y, shape.height / 2.0f + 2 * unit, 0.01f);
        const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
        // Two pixels either side of the square's edge, so that edge rounding cannot decide the
        // result: 46 and 50 for a half side of 48, 25 and 29 for one of 27.
        const int inside = static_cast<int>(unit * 0.5f) - 2, outside = static_cast<int>(unit * 0.5f) + 2;
        ExpectColour(At(cx, cy), kRed);
        ExpectColour(At(cx + inside, cy + inside), kRed);
        ExpectColour(At(cx - inside, cy - inside), kRed);
        ExpectColour(At(cx + outside, cy), kBlack);
        ExpectColour(At(cx, cy - outside), kBlack);
        // The world origin lies half a unit left of the square, so red here would mean that its
        // position was ignored.
        ExpectColour(At(shape.width / 2, shape.height / 2), kBlack);
        graphics->Present();
    }
}

TEST_F(Gles, NothingIsDrawnOutsideTheCameraView) {
    Camera* underneath = scene.AddCamera(5);
    // The lower depth draws first, which gives the pixels outside the other camera's rect a known
    // colour.
    underneath->depth = -1;
    underneath->cullingMask = 0; // only clears the screen to black
    Camera* cam = scene.AddCamera(5);
    cam->rect = Rect(0.25f, 0.25f, 0.5f, 0.5f);
    cam->backgroundColor = Color(0, 0, 1);
    Square({0, 0, 0}, kWhite, 40.0f); // far larger than the view
    graphics->RenderFrame(scene.world);

    std::vector<Color32> px;
    ASSERT_TRUE(graphics->ReadPixels(nullptr, 0, 0, 540, 960, px));
    // Mismatches are counted so that a failure reports one number, not a message for each of
    // 518400 pixels.
    int wrong = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            // The rect's quarters in pixels: 540 * 0.25 = 135 to 405 across and 960 * 0.25 = 240
            // to 720 up, upper ends excluded.
            const bool inView = x >= 135 && x < 405 && y >= 240 && y < 720;
            wrong += px[static_cast<std::size_t>(y * 540 + x)] != (inView ? kWhite : kBlack);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Gles, PicturesKeepTheirOrientationAndTintBlendsByAlpha) {
    scene.AddCamera(5);
    // 2 x 2 picture given top row first: red, green over blue, white.
    auto tex = std::make_shared<Texture>("quad", 2, 2);
    const std::uint8_t rows[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    tex->SetPixelsTopDown(rows);
    // Point filtering keeps each texel one flat colour, so the samples below hold nothing of their
    // neighbours.
    tex->SetFilterMode(Texture::FM_POINT);
    SpriteRenderer* r = scene.AddSprite("quad", Sprite::Create("quad", tex, 0.5f), {0, 0, 0}); // 4 x 4 units
    graphics->RenderFrame(scene.world);
    // 96 pixels a unit; the picture spans 270 +- 192, 480 +- 192.
    ExpectColour(At(270 - 96, 480 + 96), kRed);
    // Each texel covers two units, so one unit (96 pixels) from the middle in both directions is
    // the centre of a texel.
    ExpectColour(At(270 + 96, 480 + 96), {0, 255, 0, 255});
    ExpectColour(At(270 - 96, 480 - 96), {0, 0, 255, 255});
    ExpectColour(At(270 + 96, 480 - 96), kWhite);

    r->color = Color(1, 1, 1, 0.5f);
    graphics->RenderFrame(scene.world);
    // Half of white over the black clear: 0.5 * 255 is about 128.
    ExpectColour(At(270 + 96, 480 - 96), {128, 128, 128, 255});
}

// Turns the picture grey through a material, as a scene's post-processing component would.
class GreyPass : public ImageEffect {
public:
    Material material{Shader::Find("GreyBlend")};
    int calls = 0;
    int sourceWidth = 0;
    void OnRenderImage(Graphics& g, RenderTexture& source, RenderTexture* destination) override {
        ++calls;
        sourceWidth = source.width();
        // At 1 the picture is fully grey, with none of its colour left.
        material.SetFloat("_bwBlend", 1.0f);
        g.Blit(&source, destination, &material);
    }
};

TEST_F(Gles, FullScreenPassTakesTheCameraPictureThroughAMaterial) {
    Camera* underneath = scene.AddCamera(5);
    underneath->depth = -1;
    underneath->cullingMask = 0;
    underneath->backgroundColor = Color(0, 0, 1);
    Camera* cam = scene.AddCamera(5);
    cam->rect = Rect(0, 0, 0.5f, 1);
    auto* pass = cam->gameObject()->AddComponent<GreyPass>();
    Square({0, 0, 0}, kRed); // the middle of the camera's half of the screen
    graphics->RenderFrame(scene.world);
    EXPECT_EQ(pass->calls, 1);
    // The source is as wide as the camera's part of the screen, half of 540, not the whole window.
    EXPECT_EQ(pass->sourceWidth, 270);
    // Pure red turns into a grey of about 0.3 * 255.
    ExpectColour(At(135, 480), {76, 76, 76, 255});
    // The pass wrote only the camera's part of the screen.
    std::vector<Color32> right;
    ASSERT_TRUE(graphics->ReadPixels(nullptr, 270, 0, 270, 960, right));
    // Stops at the first wrong pixel; all of the right half must keep the blue of the camera
    // underneath.
    for (Color32 c : right) ASSERT_EQ(c, Color32(0, 0, 255, 255));

    // With the pass switched off, the camera's picture arrives with its own colours.
    pass->SetEnabled(false);
    graphics->RenderFrame(scene.world);
    ExpectColour(At(135, 480), kRed);
}

TEST_F(Gles, CameraDrawsIntoItsTargetTexture) {
    Camera* cam = scene.AddCamera(5);
    cam->targetTexture = std::make_shared<RenderTexture>("target", 64, 32);
    cam->backgroundColor = Color(0, 1, 0);
    Square({0, 0, 0}, kRed);
    graphics->RenderFrame(scene.world);
    ExpectColour(At(0, 0, cam->targetTexture.get()), {0, 255, 0, 255});
    // The target's 32 rows show ten units, so the square is only about 3 pixels wide around (32,
    // 16).
    ExpectColour(At(32, 16, cam->targetTexture.get()), kRed);
    std::vector<Color32> px;
    LogCapture log;
    // 60 + 8 passes the width of 64 and 30 + 8 the height of 32: the read is refused with an
    // error, not cut to fit.
    EXPECT_FALSE(graphics->ReadPixels(cam->targetTexture.get(), 60, 30, 8, 8, px)); // reaches past the target
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not inside the 64x32"));
}

TEST_F(Gles, LinesAndMeshesDrawWithTheirMaterials) {
    scene.AddCamera(5);
    GameObject* lineObj = GameObject::Create("Line");
    auto* line = lineObj->AddComponent<LineRenderer>();
    // The view is about 5.6 units wide, so the line crosses all of it and can be sampled near the
    // left edge.
    line->SetPositions({{-10, 3, 0}, {10, 3, 0}});
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = Color(0, 0, 1);

    GameObject* quad = GameObject::Create("Quad");
    quad->transform()->SetLocalPosition({0, -2, 0});
    quad->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Quad());
    auto* mesh = quad->AddComponent<MeshRenderer>();
    mesh->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Color")));
    // material() gives this renderer a copy of its own, so the green does not reach the shared
    // material.
    mesh->material()->SetColor(Color(0, 1, 0));

    graphics->RenderFrame(scene.world);
    ExpectColour(At(20, 480 + 3 * 96), {0, 0, 255, 255});
    // The line is 0.5 units or 48 pixels thick, 24 each side of its middle, so 30 pixels up is
    // past it.
    ExpectColour(At(20, 480 + 3 * 96 + 30), kBlack);
    ExpectColour(At(270, 480 - 2 * 96), {0, 255, 0, 255});
    // The shared material is untouched by the renderer's own copy: it draws white.
    mesh->SetSharedMaterial(mesh->sharedMaterial());
    graphics->RenderFrame(scene.world);
    ExpectColour(At(270, 480 - 2 * 96), kWhite);
}

} // namespace
