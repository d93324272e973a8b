// Materials: properties by name, a renderer's own copy against the shared one, and material files.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/NullGraphics.h"
#include "engine/render/Shader.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

// Tests materials in three ways: values stored under property names, the private copy a
// SpriteRenderer makes on request, and materials read from JSON files. The renderer tests follow
// the pointer DrawMaterial returns, since that tells whether the shared material or the copy is in
// use. The file tests write into a temporary asset folder and load by name; Material::Load hands
// out one instance per name, so a test that rewrites a file must clear the loaded ones first.
TEST(MaterialProperties, AreSetAndReadByName) {
    Material m(Shader::Find("Sprite"), "m");
    EXPECT_FLOAT_EQ(m.GetFloat("_bwBlend"), 0.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_bwBlend", 0.5f), 0.5f);
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    // The reads above must leave no entry behind: the fallback 0.5 is returned, not stored.
    EXPECT_FALSE(m.HasProperty("_bwBlend"));

    auto tex = kit::SolidTexture("t", 2, 2, {1, 2, 3, 4});
    m.SetFloat("_bwBlend", 0.75f);
    m.SetColor("_Tint", Color(1, 0, 0, 0.5f));
    m.SetTexture("_MainTex", tex);
    m.SetTextureScale("_MainTex", {0.5f, 0.25f});
    m.SetTextureOffset("_MainTex", {0.1f, 0.9f});
    m.SetFloat("_bwBlend", 1.0f); // again: replaces
    EXPECT_FLOAT_EQ(m.GetFloat("_bwBlend"), 1.0f);
    // Two sets of one name leave one entry, and the colour and the texture set above are not
    // counted among the floats.
    EXPECT_EQ(m.Floats().size(), 1u);
    EXPECT_EQ(m.GetColor("_Tint"), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(0.5f, 0.25f));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.1f, 0.9f));
    EXPECT_TRUE(m.HasProperty("_Tint"));
}

TEST(MaterialProperties, MainColourAndTextureFollowTheShader) {
    Material sprite(Shader::Find("Sprite"));
    Material base(Shader::Find("BaseMap"));
    // SetColor without a name writes to the property that the material's shader uses as its main
    // colour, which is _Color for Sprite and _BaseColor for BaseMap.
    sprite.SetColor(Color(0, 1, 0));
    base.SetColor(Color(0, 0, 1));
    EXPECT_EQ(sprite.GetColor("_Color"), Color(0, 1, 0));
    EXPECT_EQ(base.GetColor("_BaseColor"), Color(0, 0, 1));
    // The value goes to the shader's own name alone; a stray _Color here would mean the name was
    // fixed rather than asked of the shader.
    EXPECT_FALSE(base.HasProperty("_Color"));
    auto tex = kit::SolidTexture("t", 1, 1, {});
    base.SetMainTexture(tex);
    EXPECT_EQ(base.GetTexture("_BaseMap"), tex);
}

TEST(RendererMaterials, AnOwnCopyLeavesTheSharedMaterialAlone) {
    kit::Scene scene;
    auto shared = std::make_shared<Material>(Shader::Find("Sprite"), "Shared");
    auto sprite = Sprite::Create("s", kit::SolidTexture("s", 4, 4, {}));
    SpriteRenderer* a = scene.AddSprite("a", sprite, {});
    SpriteRenderer* b = scene.AddSprite("b", sprite, {});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first call to material() makes the copy and switches this renderer to it, so even a call
    // meant for reading parts the renderer from the shared material.
    Material* own = a->material();
    ASSERT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own); // made once
    own->SetColor(Color(1, 0, 0));
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(a->DrawMaterial(0), own);
    EXPECT_EQ(b->DrawMaterial(0), shared.get());

    // A change to the shared material reaches those that share it, not the copy.
    shared->SetFloat("_x", 2);
    EXPECT_FLOAT_EQ(b->DrawMaterial(0)->GetFloat("_x"), 2);
    // The copy was made before _x was set, so it has no such property and reads as the default 0.
    EXPECT_FLOAT_EQ(a->DrawMaterial(0)->GetFloat("_x"), 0);

    // Giving it a shared material again drops the copy.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->DrawMaterial(0), shared.get());

    // Without a shared material the copy is made from the default one, which stays untouched.
    SpriteRenderer* c = scene.AddSprite("c", sprite, {});
    c->material()->SetColor(Color(0, 0, 1));
    EXPECT_EQ(Material::Default()->color(), Color::White());
}

struct MaterialFiles : ::testing::Test {
    kit::TempAssets assets;
};

TEST_F(MaterialFiles, AFileGivesShaderValuesAndTextures) {
    // The picture is written before the load because the material's texture entry refers to it by
    // name.
    assets.WritePng("pictures/noise.png", 2, 2, [](int, int) { return Color32(9, 9, 9, 255); });
    assets.Write("materials/Scroll.material.json", R"({
        "shader": "BaseMap",
        "floats": {"_speed": 0.5},
        "colors": {"_BaseColor": [1, 0.5, 0], "_Glow": [0, 0, 0, 0.25]},
        "textures": {"_BaseMap": {"picture": "noise", "scale": [2, 2], "offset": [0.5, 0]}}
    })");
    std::shared_ptr<Material> m = Material::Load("Scroll");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader(), Shader::Find("BaseMap"));
    EXPECT_FLOAT_EQ(m->GetFloat("_speed"), 0.5f);
    // Three numbers in the file give an opaque colour, alpha 1; the four numbers of _Glow below
    // keep their own alpha of 0.25.
    EXPECT_EQ(m->color(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m->GetColor("_Glow"), Color(0, 0, 0, 0.25f));
    // The pointers are equal because the material takes its texture from the Pictures cache
    // instead of decoding one for itself.
    EXPECT_EQ(m->mainTexture(), Pictures::LoadTexture("noise"));
    EXPECT_EQ(m->GetTextureScale("_BaseMap"), Vector2(2, 2));
    EXPECT_EQ(m->GetTextureOffset("_BaseMap"), Vector2(0.5f, 0));
    // One shared instance per name.
    EXPECT_EQ(Material::Load("Scroll"), m);
}

TEST_F(MaterialFiles, BadFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        const char* text;
        // A part of the logged text, beginning in most cases with the line of the faulty entry:
        // "Glass" stands after one line break, so its message starts with ":2:".
        const char* message;
    } cases[] = {
        {"unknown shader", "{\n  \"shader\": \"Glass\"\n}", ":2: no shader named \"Glass\""},
        {"unknown section", "{\"shader\": \"Sprite\",\n \"ints\": {}}", ":2: a material has no setting \"ints\""},
        {"a colour of two numbers", "{\"colors\": {\n\"_Color\": [1, 0]}}",
         ":2: \"_Color\" must be an array of 4 numbers"},
        {"a float that is text", "{\"floats\": {\"_a\": \"big\"}}", ":1: \"_a\" must be a number"},
        {"a texture of a missing picture", "{\"textures\": {\"_MainTex\": {\n\"picture\": \"none\"}}}",
         ":2: no picture named \"none\""},
        {"not JSON", "{\"shader\": ", "Bad.material.json:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses the name Bad, so the cache is emptied to have the new text read and
        // not an earlier result returned.
        Material::ClearLoaded();
        assets.Write("materials/Bad.material.json", c.text);
        LogCapture log;
        EXPECT_EQ(Material::Load("Bad"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << (log.entries.empty() ? "" : log.entries.back().text);
    }
}

} // namespace
