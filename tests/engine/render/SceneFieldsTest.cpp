// Scene files place cameras and renderers with their fields; a missing asset refuses the file.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneFile.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

struct SceneFields : ::testing::Test {
    // Declared before the scene, so the asset files are there first and outlive the scene that
    // uses them.
    kit::TempAssets assets;
    kit::Scene scene;
    // Both files must exist before a scene is loaded, since a scene that names a missing picture
    // or material is refused.
    void SetUp() override {
        assets.WritePng("pictures/tiles/Crate.png", 2, 2, [](int, int) { return Color32(1, 2, 3, 255); });
        assets.Write("materials/Glow.material.json", R"({"shader": "Additive"})");
    }
};

TEST_F(SceneFields, RegisteredFieldsComeFromTheFile) {
    const char* text = R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -50], "components": [
            {"type": "Camera", "orthographicSize": 6.5, "backgroundColor": [0.1, 0.2, 0.3], "depth": 2,
             "clearFlags": 1, "cullingMask": 5, "rect": [0, 0, 1, 0.5], "orthographic": true}]},
        {"name": "Crate", "components": [
            {"type": "SpriteRenderer", "sprite": "tiles/Crate", "color": [1, 1, 1, 0.5], "flipX": true,
             "sortingLayerName": "Foreground", "sortingOrder": 3, "material": "Glow"}]},
        {"name": "Ring", "components": [
            {"type": "MeshFilter", "mesh": "Quad"},
            {"type": "MeshRenderer", "materials": ["Glow", null]}]},
        {"name": "Path", "components": [
            {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 0]], "loop": true, "startWidth": 0.3,
             "endColor": [0, 1, 0]}]}
    ]})";
    // An ASSERT, because the lookups below follow pointers to objects that exist only if the file
    // was accepted.
    ASSERT_TRUE(SceneFile::LoadText(scene.world, text, "Test.scene.json", *scene.world.ActiveScene()));

    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.5f);
    // The file gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(cam->backgroundColor, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(cam->clearFlags, Camera::CF_DEPTH_ONLY);
    // A mask has one bit for each layer: 5 is binary 101, layers 0 and 2.
    EXPECT_EQ(cam->cullingMask, 5);
    EXPECT_EQ(cam->rect, Rect(0, 0, 1, 0.5f));

    auto* sprite = GameObject::Find("Crate")->GetComponent<SpriteRenderer>();
    // The field holds the cached sprite itself, not a second copy loaded for the scene.
    EXPECT_EQ(sprite->sprite, Pictures::LoadSprite("tiles/Crate"));
    EXPECT_EQ(sprite->color.a, 0.5f);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_EQ(sprite->sortingLayerIndex(), SortingLayers::IndexOf("Foreground"));
    EXPECT_EQ(sprite->sortingOrder, 3);
    EXPECT_EQ(sprite->sharedMaterial(), Material::Load("Glow"));

    GameObject* ring = GameObject::Find("Ring");
    // No mesh file was written, so "Quad" has to be known without one; it has four corners.
    EXPECT_EQ(ring->GetComponent<MeshFilter>()->sharedMesh()->vertexCount(), 4);
    auto* mesh = ring->GetComponent<MeshRenderer>();
    // A null in the list keeps its place: two slots, the second without a material.
    EXPECT_EQ(mesh->materialCount(), 2);
    EXPECT_EQ(mesh->sharedMaterial(1), nullptr);

    auto* line = GameObject::Find("Path")->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 0));
    EXPECT_TRUE(line->loop);
    EXPECT_FLOAT_EQ(line->startWidth, 0.3f);
    EXPECT_EQ(line->endColor, Color(0, 1, 0));
}

// An asset that cannot be found, or a value of the wrong kind, must refuse the whole file and not
// merely leave the field empty.
TEST_F(SceneFields, AMissingPictureOrMaterialRefusesTheScene) {
    struct Case {
        const char* name;
        const char* component;
        const char* message;
    } cases[] = {
        {"picture", R"({"type": "SpriteRenderer", "sprite": "tiles/Nothing"})", "no picture named \"tiles/Nothing\""},
        {"material", R"({"type": "SpriteRenderer", "material": "Nothing"})", "no material named \"Nothing\""},
        {"mesh", R"({"type": "MeshFilter", "mesh": "Nothing"})", "no mesh named \"Nothing\""},
        {"a picture that is a number", R"({"type": "SpriteRenderer", "sprite": 5})", "expected a picture name"},
    };
    // All cases load into the same scene, which works only because a refused file leaves nothing
    // behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wraps the component in the smallest scene around it, so the component is the only thing
        // that can be refused.
        std::string text = std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}";
        LogCapture log;
        EXPECT_FALSE(SceneFile::LoadText(scene.world, text, "Bad.scene.json", *scene.world.ActiveScene()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << (log.entries.empty() ? "" : log.entries.back().text);
        // The object itself is well formed, yet it must not stay in the world without its faulty
        // component.
        EXPECT_EQ(GameObject::Find("X"), nullptr);
    }
}

} // namespace
