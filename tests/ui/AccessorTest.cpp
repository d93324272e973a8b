// Which visual each accessor drives when an object carries several, and what its reads and writes touch.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/AlphaAccessor.h"
#include "ui/ColorAccessor.h"
#include "ui/ImageAccessor.h"

namespace {

// Checks how the alpha, colour and image accessors pick one visual on an object and what they then
// read and write. The detection cases combine these bits into a set of components, build the
// object while inactive, activate it and compare each accessor's choice with the table. The value
// tests use small objects of their own to check single writes, late detection, material sharing
// and tween fades. Objects are created without naming a scene, so both fixtures make one first.
enum Visual : unsigned {
    V_CANVAS_GROUP = 1,
    V_MESH = 2,
    V_SPRITE = 4,
    V_IMAGE = 8,
    V_RAW_IMAGE = 16,
    V_TEXT = 32,
};

constexpr int kNone = -1; // detection finds nothing and reports it

// The expected kinds are plain ints because each column belongs to a different enum and must also
// be able to hold kNone.
struct DetectionCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    unsigned visuals;
    int alpha; // AlphaAccessor::eType, or kNone
    int color; // ColorAccessor::eType
    int image; // ImageAccessor::eType
};

class AccessorDetection : public ::testing::TestWithParam<DetectionCase> {
protected:
    AccessorDetection() { world.CreateScene("Test"); }

    // The object stays inactive so that no accessor added later detects anything before the test
    // activates it. Components go on in the reverse of the alpha and colour priority: with a mesh
    // and a text, the text comes first, so an accessor that took the first component it met would
    // fail.
    engine::GameObject* Make(unsigned visuals) {
        engine::GameObject* obj = engine::GameObject::Create("Visual");
        obj->SetActive(false);
        if (visuals & V_TEXT) obj->AddComponent<engine::Text>();
        if (visuals & V_IMAGE) obj->AddComponent<engine::Image>();
        if (visuals & V_RAW_IMAGE) obj->AddComponent<engine::RawImage>();
        if (visuals & V_SPRITE) obj->AddComponent<engine::SpriteRenderer>();
        if (visuals & V_MESH) obj->AddComponent<engine::MeshRenderer>();
        if (visuals & V_CANVAS_GROUP) obj->AddComponent<engine::CanvasGroup>();
        return obj;
    }

    // Declared before the world, so it is still capturing while the world is destroyed.
    engine::LogCapture log;
    engine::World world;
};

TEST_P(AccessorDetection, ChoosesByPriority) {
    const DetectionCase& c = GetParam();
    engine::GameObject* obj = Make(c.visuals);
    auto* alpha = obj->AddComponent<AlphaAccessor>();
    auto* color = obj->AddComponent<ColorAccessor>();
    auto* image = obj->AddComponent<ImageAccessor>();
    // Activation wakes the accessors, with all the visuals already in place.
    obj->SetActive(true);

    // With no visual found, the kind falls back to the image one. The kind alone therefore cannot
    // tell a found image from nothing; HasTarget and the logged error do.
    EXPECT_EQ(alpha->type(), c.alpha == kNone ? AlphaAccessor::ET_IMAGE : c.alpha);
    EXPECT_EQ(color->type(), c.color == kNone ? ColorAccessor::ET_IMAGE : c.color);
    EXPECT_EQ(image->type(), c.image == kNone ? ImageAccessor::ET_UI_IMAGE : c.image);
    EXPECT_EQ(alpha->HasTarget(), c.alpha != kNone);
    // Compared both ways: the error must appear when nothing was found and stay away otherwise. A
    // text alone makes the alpha and image accessors complain but not the colour one.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Unhandled alpha type"), c.alpha == kNone);
    // This message ends with the object's name, which Make sets to "Visual".
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Unhandled color type: Visual"), c.color == kNone);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "ImageAccessor: Unhandled image type"), c.image == kNone);
}

// The accessors rank visuals differently. Alpha prefers canvas group, mesh, sprite, then image;
// colour prefers mesh, sprite, image, then text. The image accessor puts a UI image before a
// sprite, a raw image before a mesh, and a mesh before a sprite. So a sprite with an image gives
// the sprite for alpha and colour, but the UI image for the picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessorDetection,
    ::testing::Values(DetectionCase{"CanvasGroupAndImage", V_CANVAS_GROUP | V_IMAGE, AlphaAccessor::ET_CANVAS_GROUP,
                                    ColorAccessor::ET_IMAGE, ImageAccessor::ET_UI_IMAGE},
                      DetectionCase{"MeshAndText", V_MESH | V_TEXT, AlphaAccessor::ET_MESH, ColorAccessor::ET_MESH,
                                    ImageAccessor::ET_MESH},
                      DetectionCase{"MeshOverSprite", V_MESH | V_SPRITE, AlphaAccessor::ET_MESH, ColorAccessor::ET_MESH,
                                    ImageAccessor::ET_SPRITE},
                      DetectionCase{"SpriteOverImage", V_SPRITE | V_IMAGE, AlphaAccessor::ET_SPRITE,
                                    ColorAccessor::ET_SPRITE, ImageAccessor::ET_UI_IMAGE},
                      DetectionCase{"RawImageOverMesh", V_RAW_IMAGE | V_MESH, AlphaAccessor::ET_MESH,
                                    ColorAccessor::ET_MESH, ImageAccessor::ET_UI_RAW_IMAGE},
                      DetectionCase{"ImageOverText", V_IMAGE | V_TEXT, AlphaAccessor::ET_IMAGE, ColorAccessor::ET_IMAGE,
                                    ImageAccessor::ET_UI_IMAGE},
                      DetectionCase{"TextAlone", V_TEXT, kNone, ColorAccessor::ET_TEXT, kNone},
                      DetectionCase{"RawImageAlone", V_RAW_IMAGE, kNone, kNone, ImageAccessor::ET_UI_RAW_IMAGE},
                      DetectionCase{"Nothing", 0, kNone, kNone, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

class AccessorValues : public ::testing::Test {
protected:
    AccessorValues() { world.CreateScene("Test"); }
    engine::World world;
};

TEST_F(AccessorValues, AlphaWritesKeepTheColourAndAreNotClamped) {
    engine::GameObject* obj = engine::GameObject::Create("Image");
    auto* image = obj->AddComponent<engine::Image>();
    // Red with full alpha, so a write that touched the other channels would show.
    image->color = {1, 0, 0, 1};
    auto* alpha = obj->AddComponent<AlphaAccessor>();
    alpha->SetAlpha(0.5f);
    EXPECT_EQ(image->color, engine::Color(1, 0, 0, 0.5f));
    // Values above 1 are stored and read back as they are, so keeping to the range is up to the
    // caller.
    alpha->SetAlpha(1.5f);
    EXPECT_EQ(alpha->alpha(), 1.5f);
}

TEST_F(AccessorValues, AnObjectThatNeverWokeIsDetectedAtItsFirstRead) {
    engine::GameObject* obj = engine::GameObject::Create("Hidden");
    // Deactivated before the accessor is added, so the accessor never wakes and has to detect at
    // the first call.
    obj->SetActive(false);
    obj->AddComponent<engine::CanvasGroup>()->alpha = 0.25f;
    auto* alpha = obj->AddComponent<AlphaAccessor>();
    // The value is read before the kind, so it is this read that has to trigger the detection.
    EXPECT_EQ(alpha->alpha(), 0.25f);
    EXPECT_EQ(alpha->type(), AlphaAccessor::ET_CANVAS_GROUP);
}

TEST_F(AccessorValues, TheKindIsKeptWhenComponentsComeLater) {
    engine::GameObject* obj = engine::GameObject::Create("Late");
    obj->AddComponent<engine::Image>();
    auto* color = obj->AddComponent<ColorAccessor>();
    // The kind is settled by now. A fresh detection would prefer the mesh added next, but the
    // accessor does not look again.
    ASSERT_EQ(color->type(), ColorAccessor::ET_IMAGE);
    obj->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(color->type(), ColorAccessor::ET_IMAGE);
}

TEST_F(AccessorValues, MeshesChangeTheirOwnMaterialOnly) {
    auto shared = std::make_shared<engine::Material>(nullptr, "Shared");
    shared->SetColor(engine::Color(0, 1, 0, 1));
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    a->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
    b->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
    // The write gives the first renderer a material of its own: its alpha drops to 0.5, while the
    // shared one stays opaque green.
    a->AddComponent<AlphaAccessor>()->SetAlpha(0.5f);
    EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->material()->color(), engine::Color(0, 1, 0, 0.5f));
    EXPECT_EQ(shared->color(), engine::Color(0, 1, 0, 1));
    // The second renderer is read through the material it draws with, which must still look like
    // the shared one.
    EXPECT_EQ(b->GetComponent<engine::MeshRenderer>()->DrawMaterial(0)->color(), engine::Color(0, 1, 0, 1));
}

TEST_F(AccessorValues, ImagePicturesGoWhereTheKindKeepsThem) {
    engine::GameObject* ui = engine::GameObject::Create("UiImage");
    auto* uiImage = ui->AddComponent<engine::Image>();
    auto* onImage = ui->AddComponent<ImageAccessor>();
    onImage->SetSprite("ui/Star");
    // Comes after the sprite was set, so a texture write that reached the image would replace
    // "ui/Star" and be noticed.
    onImage->SetImage("ui/Ignored");
    EXPECT_EQ(uiImage->sprite, "ui/Star");
    EXPECT_EQ(onImage->sprite(), "ui/Star");
    EXPECT_EQ(onImage->image(), "") << "a UI image has no texture of its own";

    engine::GameObject* raw = engine::GameObject::Create("Raw");
    auto* rawImage = raw->AddComponent<engine::RawImage>();
    auto* onRaw = raw->AddComponent<ImageAccessor>();
    // The reverse of the UI image: a raw image keeps a texture, and the sprite write after it
    // leaves no trace.
    onRaw->SetImage("levels/Preview");
    onRaw->SetSprite("ui/Ignored");
    EXPECT_EQ(rawImage->texture, "levels/Preview");
    EXPECT_EQ(onRaw->sprite(), "");

    // Capturing begins here, so nothing logged by the writes above can satisfy the check below.
    engine::LogCapture log;
    engine::GameObject* sprite = engine::GameObject::Create("Sprite");
    sprite->AddComponent<engine::SpriteRenderer>();
    // A sprite renderer does not drop the texture silently, as the UI image does with its own, but
    // reports an error.
    sprite->AddComponent<ImageAccessor>()->SetImage("ui/Star");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot set a Sprite texture"));
}

TEST_F(AccessorValues, TweenFadesGoThroughTheAccessor) {
    // Installed before the fade begins, so that the tween changes the alpha through the accessor.
    AlphaAccessor::InstallTweenHook();
    engine::GameObject* obj = engine::GameObject::Create("Faded");
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    obj->AddComponent<AlphaAccessor>();
    // Fades to 0 over one second; the two half-second steps below land exactly on its end, so the
    // result can be compared without a tolerance.
    engine::Tweens::Fade(obj, 0, 1);
    engine::Tweens::Advance(0.5f, 0.5f);
    engine::Tweens::Advance(0.5f, 0.5f);
    EXPECT_EQ(group->alpha, 0);
    // Tweens are kept outside the fixture's world, so they are ended before the world and the
    // faded object go.
    engine::Tweens::KillAll();
}

} // namespace
