// Drawing only what changed: a frame that shows what the last drawn one showed is not drawn again, any
// change that shows is, and an opaque picture over the whole screen hides (and saves) what lies below.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>

#include "engine/device/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/time/FrameActivity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUITypes.h"
#include "engine/ui/UILayout.h"
#include "tests/support/GlDriversStay.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};

// Blending rounds either way by one step.
void ExpectColour(Color32 actual, Color32 expected) {
    // Alpha is left out of the comparison.
    EXPECT_NEAR(actual.r, expected.r, 1);
    EXPECT_NEAR(actual.g, expected.g, 1);
    EXPECT_NEAR(actual.b, expected.b, 1);
}

// One step of the test below: what names it in a failure, make applies it to the scene.
struct Change {
    const char* what;
    std::function<void()> make;
};

TEST(FrameSkip, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
    kit::Scene scene;
    // The null back end is enough here, since the test reads statistics and no pixels.
    auto graphics = Graphics::Create(Graphics::BE_NULL);
    Camera* cam = scene.AddCamera(5);
    auto texture = kit::SolidTexture("square", 16, 16, kWhite);
    SpriteRenderer* square = scene.AddSprite("square", Sprite::Create("square", texture, 16.0f), {0, 0, 0});
    // BeginFrame comes first so that DrawnThisFrame speaks of this frame alone; it must agree with
    // the renderer's own count.
    auto render = [&] {
        FrameActivity::BeginFrame();
        graphics->RenderFrame(scene.world);
        EXPECT_EQ(FrameActivity::DrawnThisFrame(), graphics->Stats().drawn);
        return graphics->Stats().drawn;
    };
    EXPECT_TRUE(render()) << "the first frame";
    EXPECT_FALSE(render()) << "nothing changed";

    // The changes pile up on one scene, so their order matters: the sprite is switched off after
    // the steps that alter its look, which would not show on a hidden sprite. Invalidate alters
    // nothing in the scene and must still force a draw.
    const Change changes[] = {
        {"the sprite moved",
         [&] {
             square->transform()->SetLocalPosition({1, 0, 0});
         }},
        {"its tint", [&] { square->color = Color(1, 0, 0); }},
        {"its material's colour", [&] { square->material()->SetColor(Color(0, 1, 0)); }},
        {"a pixel of its picture", [&] { texture->SetPixel(3, 3, kRed); }},
        {"the camera's background", [&] { cam->backgroundColor = Color(0, 0, 1); }},
        {"the camera's zoom", [&] { cam->orthographicSize = 4; }},
        {"the screen's size", [&] { Screen::SetSize(960, 540); }},
        {"the sprite switched off", [&] { square->SetEnabled(false); }},
        {"nothing, but the picture was lost", [&] { graphics->Invalidate(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        EXPECT_TRUE(render());
        // The second render shows that the change became part of the remembered picture; otherwise
        // every later frame would be drawn too.
        EXPECT_FALSE(render()) << "drawn again without a change";
    }
}

// Pieces that hide what lies below them are drawn without blending, in batches of their own.
TEST(FrameSkip, OpaquePiecesAreThoseThatHideWhatLiesBelow) {
    auto opaqueTexture = kit::SolidTexture("opaque", 4, 4, kWhite);
    // Alpha 254 is a single step below full, which is already enough to need blending.
    auto seeThrough = kit::SolidTexture("see-through", 4, 4, Color32(255, 255, 255, 254));
    Material faded(Shader::Find("Sprite"), "faded");
    faded.SetColor(Color(1, 1, 1, 0.5f));
    Material added(Shader::Find("Additive"), "added");
    Material blit(Shader::Find("Blit"), "blit");
    const Material* sprite = Material::Default().get();
    struct Case {
        const char* what;
        const Material* material;
        const Texture* texture;
        // Whether the quad's own colours have full alpha, which is separate from the material's
        // colour and the texture.
        bool opaqueColours;
        bool opaque;
    } cases[] = {
        {"an opaque picture", sprite, opaqueTexture.get(), true, true},
        {"plain colour", sprite, nullptr, true, true},
        {"a picture with one pixel short of full alpha", sprite, seeThrough.get(), true, false},
        {"an opaque picture tinted see-through", sprite, opaqueTexture.get(), false, false},
        {"a material colour that is see-through", &faded, opaqueTexture.get(), true, false},
        {"an additive shader", &added, opaqueTexture.get(), true, false},
        {"a shader that never blends", &blit, seeThrough.get(), false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawList::IsOpaque(c.material, c.texture, c.opaqueColours), c.opaque) << c.what;

    DrawList list;
    list.AppendQuad(sprite, nullptr, true);
    list.AppendQuad(sprite, nullptr, true);  // joins
    list.AppendQuad(sprite, nullptr, false); // same texture, but blended: a batch of its own
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_TRUE(list.Batches()[0].opaque);
    // Two joined quads at six indices each.
    EXPECT_EQ(list.Batches()[0].indexCount, 12u);
    EXPECT_FALSE(list.Batches()[1].opaque);
    // Opaque quads are listed one by one, so the two that share a batch still count as two.
    EXPECT_EQ(list.OpaqueQuads().size(), 2u);
}

class FrameSkipOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        const Window::Settings defaults;
        const std::string why = rendertest::OpenOffscreen(defaults.width, defaults.height, window, graphics);
        if (!why.empty()) GTEST_SKIP() << why;
        Screen::SetSize(window->Width(), window->Height());
        RegisterUITypes();
    }
    void TearDown() override {
        graphics.reset();
        window.reset();
    }
    Color32 At(int x, int y) {
        std::vector<Color32> px;
        EXPECT_TRUE(graphics->ReadPixels(nullptr, x, y, 1, 1, px));
        return px.empty() ? Color32() : px[0];
    }
    // An image over the whole screen, or over its lower half.
    Image* Panel(Color colour, bool whole) {
        GameObject* obj = GameObject::Create("Panel", canvas->transform());
        RectData& r = obj->transform()->MakeRect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, whole ? 1.0f : 0.5f};
        r.sizeDelta = {0, 0};
        auto* image = obj->AddComponent<Image>();
        image->color = colour;
        return image;
    }

    kit::Scene scene;
    std::unique_ptr<Window> window;
    std::unique_ptr<Graphics> graphics;
    GameObject* canvas = nullptr;
};

TEST_F(FrameSkipOnScreen, AnOpaquePanelOverTheScreenHidesTheCameraAndItsClear) {
    scene.AddCamera(5)->backgroundColor = Color(0, 0, 1);
    scene.AddSprite("square", Sprite::Create("square", kit::SolidTexture("square", 16, 16, kRed), 16.0f), {0, 0, 0});
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Image* cover = Panel(Color(0, 1, 0), true);
    Panel(Color(1, 1, 1, 0.5f), false); // see-through, over the cover: still blends with it

    // Layout runs before each RenderFrame, so that the panels have their rects when they are
    // drawn.
    UILayout::Run();
    graphics->RenderFrame(scene.world);
    EXPECT_EQ(graphics->Stats().hidden, 2) << "the camera's clear and its sprite";
    const int w = Screen::Width(), h = Screen::Height();
    // Three quarters up lies above the half panel, so the cover shows alone.
    EXPECT_EQ(At(w / 2, h * 3 / 4), Color32(0, 255, 0, 255));
    // Just below the middle, half white over green: red and blue become 0.5 * 255, about 128, and
    // green stays 255.
    ExpectColour(At(w / 2, h / 2 - 20), Color32(128, 255, 128, 255));

    // A frame that shows the same draws nothing and leaves the picture as it was.
    UILayout::Run();
    graphics->RenderFrame(scene.world);
    EXPECT_FALSE(graphics->Stats().drawn);
    EXPECT_EQ(At(w / 2, h * 3 / 4), Color32(0, 255, 0, 255));

    // Once the cover lets the scene through, the camera draws again.
    cover->color = Color(0, 1, 0, 0.5f);
    UILayout::Run();
    graphics->RenderFrame(scene.world);
    EXPECT_TRUE(graphics->Stats().drawn);
    EXPECT_EQ(graphics->Stats().hidden, 0);
    // The sprite is one unit high in a view of ten, so it reaches h / 20 above the middle; 10
    // pixels up is inside it and clear of the half panel.
    ExpectColour(At(w / 2, h / 2 + 10), Color32(128, 128, 0, 255)); // red sprite under half green
    ExpectColour(At(w / 2, h - 5), Color32(0, 128, 128, 255));      // blue clear under half green
}

// A minimised window builds and draws nothing; shown again, or uncovered, it draws its picture whole even
// when nothing in it changed.
TEST_F(FrameSkipOnScreen, AHiddenWindowDrawsNothingAndAnUncoveredOneDrawsWhole) {
    Camera* cam = scene.AddCamera(5);
    cam->backgroundColor = Color(0, 0, 1);
    // Sends the event through SDL's queue and PumpEvents, so the window learns of it as it would
    // from the system.
    auto windowEvent = [this](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
        window->PumpEvents();
    };
    auto drawn = [this] {
        graphics->RenderFrame(scene.world);
        graphics->Present();
        return graphics->Stats().drawn;
    };
    ASSERT_TRUE(drawn());

    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(window->IsShown());
    // This change must not draw now, yet must not be lost either: it is checked again after the
    // window is restored.
    cam->backgroundColor = Color(1, 0, 0);
    EXPECT_FALSE(drawn()) << "a minimised window drew";
    EXPECT_EQ(graphics->Stats().cameras, 0) << "nothing is even built";

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(drawn());
    EXPECT_EQ(At(10, 10), kRed) << "the change made while minimised shows";
    EXPECT_FALSE(drawn());
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(drawn()) << "uncovered, it draws again though nothing changed";
    // Being uncovered costs one draw; after it, unchanged frames are skipped again.
    EXPECT_FALSE(drawn());
}

} // namespace
