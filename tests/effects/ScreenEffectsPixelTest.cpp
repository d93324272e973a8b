// What the rendering helpers put on the pixels, drawn by the GLES back end on SDL's offscreen driver: the
// grey blend over the camera's picture and a texture sheet's cell.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EffectsWorld.h"
#include "effects/ScreenPostProcessing.h"
#include "effects/TextureAnimator.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "tests/support/GlDriversStay.h"
#include "tests/support/OffscreenDisplay.h"

using engine::Color32;
using engine::GameObject;

namespace {

// Opens a 540 by 960 offscreen window, puts a camera with a red background before the scene and
// reads the drawn frame back as pixels. Each test sets up its objects, draws through Frame and
// compares colours at chosen places or whole pictures. Drawing does not move the clock, so a test
// that needs time to pass steps fx itself. Where no offscreen display can be opened, the tests are
// skipped with the reason.
class ScreenEffects : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty string means that the display opened. Otherwise the skip returns from here at
        // once, and camera stays null.
        if (std::string why = rendertest::OpenOffscreen(540, 960, window, graphics); !why.empty()) GTEST_SKIP() << why;
        GameObject* obj = GameObject::Create("Camera");
        obj->transform()->SetLocalPosition({0, 0, -10});
        camera = obj->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = engine::Color(1, 0, 0);
    }
    void TearDown() override {
        // The renderer goes before the window it draws to, and both go while fx still exists,
        // since members outlive TearDown.
        graphics.reset();
        window.reset();
    }
    std::vector<Color32> Frame() {
        graphics->RenderFrame(fx.app.world());
        std::vector<Color32> px;
        EXPECT_TRUE(graphics->ReadPixels(nullptr, 0, 0, 540, 960, px));
        return px;
    }
    static Color32 At(const std::vector<Color32>& px, int x, int y) {
        // The picture is one array, row after row, so the stride must match the width read in
        // Frame: (270, 480) is entry 480 x 540 + 270.
        return px[static_cast<std::size_t>(y * 540 + x)];
    }
    // A square of four flat colours, point-filtered, on a quad drawn through the BaseMap shader.
    GameObject* SheetQuad() {
        GameObject* quad = GameObject::Create("Sheet");
        quad->transform()->SetLocalScale({4, 4, 1});
        quad->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Quad());
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("BaseMap"), "sheet");
        auto texture = std::make_shared<engine::Texture>("cells", 2, 2);
        // Four bytes a cell: red, green, blue and alpha.
        const std::uint8_t rows[] = {255, 0, 0,   255, 0,   255, 0,   255,  // top: red, green
                                     0,   0, 255, 255, 255, 255, 255, 255}; // bottom: blue, white
        texture->SetPixelsTopDown(rows);
        // Without point filtering the colours would blend between cells, and the exact comparison
        // in the sheet test would fail.
        texture->SetFilterMode(engine::Texture::FM_POINT);
        material->SetTexture("_BaseMap", texture);
        quad->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return quad;
    }

    EffectsWorld fx;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    engine::Camera* camera = nullptr;
};

TEST_F(ScreenEffects, ABlendAtNoIntensityLeavesTheFrameAndAFullOneTurnsRedToGrey) {
    SheetQuad();
    // Drawn before the blend exists, this is the reference for both pass-through checks.
    const std::vector<Color32> plain = Frame();
    auto* blend = camera->gameObject()->AddComponent<ScreenPostProcessing>();
    blend->material = std::make_shared<engine::Material>(engine::Shader::Find("GreyBlend"), "grey");
    EXPECT_EQ(Frame(), plain) << "intensity 0 copies the picture unchanged";
    blend->intensity = 1;
    const std::vector<Color32> grey = Frame();
    const Color32 corner = At(grey, 10, 10); // the red background
    // Pure red carries a weight of 0.299 in the usual grey formula: 0.299 x 255 is about 76, the
    // same in all three channels.
    EXPECT_NEAR(corner.r, 76, 2);
    EXPECT_NEAR(corner.g, 76, 2);
    EXPECT_NEAR(corner.b, 76, 2);
    blend->material.reset(); // no material: the picture passes unchanged instead of vanishing
    EXPECT_EQ(Frame(), plain);
}

TEST_F(ScreenEffects, ATextureSheetShowsTheCellOfTheMoment) {
    GameObject* quad = SheetQuad();
    // The object is inactive while the animator gets its grid, so the component wakes with 2 by 2
    // already set.
    quad->SetActive(false);
    auto* sheet = quad->AddComponent<TextureAnimator>();
    sheet->_uvTieX = 2;
    sheet->_uvTieY = 2;
    quad->SetActive(true);
    const struct {
        float seconds;
        Color32 colour;
    } expected[] = {
        {0.05f, {255, 0, 0, 255}}, {0.15f, {0, 255, 0, 255}}, {0.25f, {0, 0, 255, 255}}, {0.35f, {255, 255, 255, 255}}};
    for (const auto& e : expected) {
        // The table gives times since the level loaded, while Seconds takes a span. Subtracting
        // the clock as it stands keeps rounding to whole frames from adding up, and each sample
        // stays near the middle of its 0.1 s cell.
        fx.Seconds(e.seconds - engine::Time::TimeSinceLevelLoad());
        const Color32 middle = At(Frame(), 270, 480);
        EXPECT_EQ(middle, e.colour) << "at " << e.seconds << " s";
    }
}

} // namespace
