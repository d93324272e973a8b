// What the null back end records for sprite scenes: drawing order, batching, geometry and culling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/NullGraphics.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

struct SpriteDraw : ::testing::Test {
    kit::Scene scene;
    NullGraphics graphics;

    // Gives the sprite a white texture of its own under the same name, by which DrawnTextures
    // reports it. The default size is 100 / 100 = 1 unit a side.
    std::shared_ptr<Sprite> Picture(const std::string& name, int w = 100, int h = 100, float ppu = 100) {
        return Sprite::Create(name, kit::SolidTexture(name, w, h, {255, 255, 255, 255}), ppu);
    }
    // The texture names of the last frame's draws, in order.
    std::vector<std::string> DrawnTextures() const {
        std::vector<std::string> out;
        for (const auto& d : graphics.Draws()) out.push_back(d.texture ? d.texture->name() : "-");
        return out;
    }
};

struct Placed {
    std::string picture;
    std::string layer;
    int order;
    float z;
};

struct OrderCase {
    const char* name;
    std::vector<Placed> sprites;
    std::vector<std::string> expected;
};

TEST_F(SpriteDraw, DrawsByLayerThenOrderThenFarToNear) {
    // A larger z is farther away, so 3 is drawn before 0 and 0 before -2. In the last case "a"
    // counts as Default with order 1: after "c" with order 0, and after everything in Background.
    const OrderCase cases[] = {
        {"layer beats order",
         {{"a", "Foreground", -5, 0}, {"b", "Background", 10, 0}, {"c", "Default", 0, 0}},
         {"b", "c", "a"}},
        {"order within a layer",
         {{"a", "Default", 2, 0}, {"b", "Default", -1, 0}, {"c", "Default", 0, 0}},
         {"b", "c", "a"}},
        {"farther first at equal order",
         {{"a", "Default", 0, 0}, {"b", "Default", 0, 3}, {"c", "Default", 0, -2}},
         {"b", "a", "c"}},
        {"an unknown layer sorts as Default",
         {{"a", "Nope", 1, 0}, {"b", "Background", 0, 0}, {"c", "Default", 0, 0}},
         {"b", "c", "a"}},
    };
    scene.AddCamera(5);
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        for (const Placed& p : c.sprites)
            made.push_back(scene.AddSprite(p.picture, Picture(p.picture), {0, 0, p.z}, p.layer, p.order)->gameObject());
        LogCapture log;
        graphics.RenderFrame(scene.world);
        EXPECT_EQ(DrawnTextures(), c.expected);
        for (GameObject* obj : made) Destroy(obj);
        // Ends the frame so that the destroyed sprites are gone before the next case renders; left
        // over, they would turn up in its list.
        scene.world.EndOfFrame();
    }
}

TEST_F(SpriteDraw, UnknownLayerIsReportedOnce) {
    scene.AddCamera(5);
    scene.AddSprite("a", Picture("a"), {}, "Nope");
    LogCapture log;
    graphics.RenderFrame(scene.world);
    // A second frame meets the same unknown layer and must not log it again, or a running game
    // would fill its log.
    graphics.RenderFrame(scene.world);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(SpriteDraw, SpritesSharingATextureAndMaterialJoinOneDrawCall) {
    // Size 8 shows 9 x 16 units on a 540 x 960 screen. The outer columns, centred at 4.5 either
    // side, are cut in half but still drawn, so all 120 ground sprites count.
    scene.AddCamera(8);
    auto sheet = kit::SolidTexture("sheet", 256, 256, {255, 255, 255, 255});
    auto grass = Sprite::Create("grass", sheet, Rect(0, 0, 100, 100));
    auto crate = Sprite::Create("crate", sheet, Rect(100, 0, 100, 100));
    auto loose = Sprite::Create("loose", kit::SolidTexture("loose", 100, 100, {255, 255, 255, 255}));
    // A 10 x 12 board: ground on order 0 alternating a sheet sprite and a picture of its own, crates on
    // order 1 from the sheet.
    for (int z = 0; z < 12; ++z)
        for (int x = 0; x < 10; ++x) {
            // Sheet and single picture alternate like a chessboard, so drawing in the order of
            // adding would change texture at almost every sprite.
            scene.AddSprite("g", (x + z) % 2 ? grass : loose, {x - 4.5f, z - 5.5f, 0});
            if (x % 3 == 0) scene.AddSprite("c", crate, {x - 4.5f, z - 5.5f, 0}, "Default", 1);
        }
    graphics.RenderFrame(scene.world);
    // Ground: one call per texture however they interleave; crates: one.
    EXPECT_EQ(graphics.Stats().drawCalls, 3);
    // Crates stand where x is 0, 3, 6 or 9: 4 in each of 12 rows, 48 in all. Each sprite is a quad
    // of two triangles.
    EXPECT_EQ(graphics.Stats().renderers, 120 + 48);
    EXPECT_EQ(graphics.Stats().triangles, 2 * (120 + 48));

    // A sprite with a material of its own cannot join the others.
    GameObject::Find("c")->GetComponent<SpriteRenderer>()->material()->SetColor(Color(1, 0, 0));
    // Only one of the 48 crates got its own material. The other 47 still share a call, and the
    // changed one adds the fourth.
    graphics.RenderFrame(scene.world);
    EXPECT_EQ(graphics.Stats().drawCalls, 4);
}

TEST_F(SpriteDraw, QuadFollowsPivotScaleFlipAndTint) {
    scene.AddCamera(5);
    auto texture = kit::SolidTexture("t", 200, 100, {255, 255, 255, 255});
    // 2 x 1 units, pivot on the left edge a quarter up.
    auto sprite = Sprite::Create("s", texture, Rect(0, 0, 200, 100), {0.0f, 0.25f}, 100);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({2, 2, 1});
    SpriteRenderer* r = scene.AddSprite("s", sprite, {});
    // With false the sprite keeps its local values and takes on the parent's scale: 2 x 1 units
    // become 4 x 2, and local x 1 becomes world x 2.
    r->transform()->SetParent(parent->transform(), false);
    r->transform()->SetLocalPosition({1, 0, 0}); // world x 2
    r->color = Color(1, 0.5f, 0, 0.25f);

    // The pivot stands at world (2, 0), on the left edge and a quarter of the height up. The quad
    // reaches 4 to the right, 0.5 down and 1.5 up: x 2 to 6, y -0.5 to 1.5. A flip swaps the reach
    // on either side of the pivot, so flipX gives -2 to 2.
    struct Case {
        const char* name;
        bool flipX, flipY;
        float xMin, xMax, yMin, yMax;
    } cases[] = {
        {"as is", false, false, 2, 6, -0.5f, 1.5f},
        {"flipX mirrors about the pivot", true, false, -2, 2, -0.5f, 1.5f},
        {"flipY mirrors about the pivot", false, true, 2, 6, -1.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        graphics.RenderFrame(scene.world);
        // An ASSERT, because corners 1 and 3 are read by index below.
        ASSERT_EQ(graphics.Vertices().size(), 4u);
        const auto& v = graphics.Vertices();
        float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
        for (const RenderVertex& p : v) {
            xMin = std::min(xMin, p.position.x);
            xMax = std::max(xMax, p.position.x);
            yMin = std::min(yMin, p.position.y);
            yMax = std::max(yMax, p.position.y);
            // The tint as bytes, rounded to the nearest: 0.5 * 255 = 127.5 gives 128, and 0.25 *
            // 255 = 63.75 gives 64.
            EXPECT_EQ(p.color, Color32(255, 128, 0, 64));
        }
        EXPECT_FLOAT_EQ(xMin, c.xMin);
        EXPECT_FLOAT_EQ(xMax, c.xMax);
        EXPECT_FLOAT_EQ(yMin, c.yMin);
        EXPECT_FLOAT_EQ(yMax, c.yMax);
        // The picture's right edge (u 1) lands where the flip puts it: the picture is mirrored too.
        EXPECT_FLOAT_EQ(v[1].uv.x, 1.0f);
        EXPECT_FLOAT_EQ(v[1].position.x, c.flipX ? -2.0f : 6.0f);
        EXPECT_FLOAT_EQ(v[3].uv.y, 1.0f);
        // Corner 3 carries the picture's top edge (v 1). Flipped, it lies below the pivot, so the
        // picture is turned over and not just moved.
        EXPECT_FLOAT_EQ(v[3].position.y, c.flipY ? -1.5f : 1.5f);
    }
}

TEST_F(SpriteDraw, OnlyWhatTheCameraSeesIsDrawn) {
    Camera* cam = scene.AddCamera(5); // 540 x 960: the view is 5.625 x 10 units around the origin
    auto pic = Picture("p");
    SpriteRenderer* inside = scene.AddSprite("inside", pic, {0, 0, 0});
    SpriteRenderer* edge = scene.AddSprite("edge", pic, {3.2f, 0, 0}); // 2.7..3.7 overlaps the edge at 2.8125
    // One unit wide, it begins at 2.9, just past the view's edge at 2.8125.
    SpriteRenderer* beyond = scene.AddSprite("beyond", pic, {3.4f, 0, 0});
    SpriteRenderer* behind = scene.AddSprite("behind", pic, {0, 0, -20});
    SpriteRenderer* masked = scene.AddSprite("masked", pic, {0, 1, 0});
    masked->gameObject()->SetLayer(5);
    // Every layer but 5, the one the masked sprite was put on.
    cam->cullingMask = ~(1 << 5);
    SpriteRenderer* off = scene.AddSprite("off", pic, {0, -1, 0});
    off->SetEnabled(false);
    SpriteRenderer* hidden = scene.AddSprite("hidden", pic, {0, -2, 0});
    hidden->gameObject()->SetActive(false);

    graphics.RenderFrame(scene.world);
    EXPECT_EQ(graphics.Stats().renderers, 2);
    // Only "beyond" and "behind" count as culled. The masked, disabled and inactive sprites appear
    // in neither number.
    EXPECT_EQ(graphics.Stats().culled, 2);
    EXPECT_TRUE(inside->isVisible());
    EXPECT_TRUE(edge->isVisible());
    EXPECT_FALSE(beyond->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(masked->isVisible());
}

TEST_F(SpriteDraw, EachCameraTellsARendererBeforeTakingItsGeometry) {
    // Views of 5.625 units across: each sees the sprite wherever the other put it.
    Camera* left = scene.AddCamera(5, {-1, 0, -10});
    Camera* right = scene.AddCamera(5, {1, 0, -10});
    // The higher depth draws later, which fixes the order of the calls recorded in told.
    right->depth = 1;
    SpriteRenderer* r = scene.AddSprite("s", Picture("s"), {});
    std::vector<Camera*> told;
    // Stands under whichever camera draws it, as a camera-facing object would turn.
    r->willRender.Subscribe([&](Camera& cam) {
        told.push_back(&cam);
        r->transform()->SetPosition({cam.transform()->position().x, 0, 0});
    });
    graphics.RenderFrame(scene.world);
    EXPECT_EQ(told, (std::vector<Camera*>{left, right}));
    ASSERT_EQ(graphics.Draws().size(), 2u);
    // Vertices of all draws lie in one list, and firstVertex says where a draw begins. The sprite
    // is 1 unit wide and centred, so under the camera at -1 its left edge is at -1.5, and under
    // the one at 1 it is at 0.5.
    EXPECT_FLOAT_EQ(graphics.Vertices()[graphics.Draws()[0].firstVertex].position.x, -1.5f);
    EXPECT_FLOAT_EQ(graphics.Vertices()[graphics.Draws()[1].firstVertex].position.x, 0.5f);
}

TEST_F(SpriteDraw, CamerasDrawInDepthOrderAndClearOnlyTheirRect) {
    // The cameras are added in another order than their depths, so drawing them as added would
    // fail the checks below.
    Camera* back = scene.AddCamera(5);
    back->depth = 1;
    back->backgroundColor = Color(0, 0, 1);
    Camera* front = scene.AddCamera(5);
    front->depth = 2;
    front->clearFlags = Camera::CF_DEPTH_ONLY;
    Camera* first = scene.AddCamera(5);
    first->depth = -1;
    // The rect is a fraction of the screen from the bottom left: the lower right quarter, which on
    // 540 x 960 pixels is 270, 0, 270, 480.
    first->rect = Rect(0.5f, 0, 0.5f, 0.5f);
    scene.AddSprite("s", Picture("s"), {});

    graphics.RenderFrame(scene.world);
    // The one sprite is drawn once by each camera.
    ASSERT_EQ(graphics.Draws().size(), 3u);
    EXPECT_EQ(graphics.Draws()[0].camera, first);
    EXPECT_EQ(graphics.Draws()[1].camera, back);
    EXPECT_EQ(graphics.Draws()[2].camera, front);
    // The depth-only camera keeps what was drawn before it.
    ASSERT_EQ(graphics.Clears().size(), 2u);
    // Clears follow the drawing order too, so the first belongs to the camera of depth -1 and the
    // second to the blue one.
    const auto& c0 = graphics.Clears()[0];
    EXPECT_EQ(c0.x, 270);
    EXPECT_EQ(c0.y, 0);
    EXPECT_EQ(c0.width, 270);
    EXPECT_EQ(c0.height, 480);
    EXPECT_EQ(graphics.Clears()[1].colour, Color(0, 0, 1));
}

TEST_F(SpriteDraw, WithoutACameraTheScreenIsClearedAndNothingDrawn) {
    scene.AddSprite("s", Picture("s"), {});
    graphics.RenderFrame(scene.world);
    EXPECT_TRUE(graphics.Draws().empty());
    // The screen is still cleared once, to black, so the previous frame does not stay visible when
    // no camera is left.
    ASSERT_EQ(graphics.Clears().size(), 1u);
    EXPECT_EQ(graphics.Clears()[0].colour, Color::Black());
}

TEST_F(SpriteDraw, OtherWorldsAreNotDrawn) {
    scene.AddCamera(5);
    scene.AddSprite("mine", Picture("mine"), {});
    {
        // The second world lives until the end of the block, so both exist while the frame is
        // rendered. Only the world handed to RenderFrame may add to the draws.
        World other;
        other.CreateScene("Other");
        GameObject::Create("theirs")->AddComponent<SpriteRenderer>()->sprite = Picture("theirs");
        graphics.RenderFrame(scene.world);
    }
    EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"mine"});
}

} // namespace
