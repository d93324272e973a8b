// The frame's UI draw list: order, colours (the game's colour, a button's tint and canvas-group alpha
// multiply, none overwrites another), sliced sprites, masks, texts; and the sinks that animations and
// fade tweens drive.
#include "engine/text/Font.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIPictures.h"
#include "tests/support/UIFixture.h"

using namespace engine;

namespace {

// A 64 x 32 pixel panel picture with a 16 pixel border, on the right half of its texture.
bool TestPictures(std::string_view name, UIPictures::Metrics& out) {
    // Every other name is refused, "panel_off" included, so a test can swap to that name but gets
    // no size or border for it.
    if (name != "panel") return false;
    out.size = {64, 32};
    out.border = {16, 16, 16, 16};
    // The rectangle is x, y, width, height, so u runs from 0.5 to 1. A 16 pixel border is a
    // quarter of the 64 pixel width and takes 0.125 of u.
    out.uv = {0.5f, 0, 0.5f, 1};
    return true;
}

class Drawing : public UIFixture {
protected:
    // The source is set through a static call and would outlive the fixture, so the destructor
    // clears it before the base fixture is torn down.
    Drawing() { UIPictures::SetSource(&TestPictures); }
    ~Drawing() override {
        UIPictures::SetSource(nullptr);
        Tweens::KillAll();
    }
    const std::vector<UIDrawList::Quad>& Quads() const { return UILayout::DrawList().Quads(); }
};

// The canvas with the higher order gets its image first, so creation order alone would put blue
// first. Four images are made, and the inactive one adds no quad.
TEST_F(Drawing, QuadsComeInCanvasOrderThenHierarchyOrder) {
    GameObject* over = GameObject::Create("Over");
    over->AddComponent<Canvas>()->sortingOrder = 5;
    Box("Top", 0, 0, 10, 10, over)->AddComponent<Image>()->color = Color(0, 0, 1);
    GameObject* a = Box("A", 0, 0, 10, 10);
    a->AddComponent<Image>()->color = Color(1, 0, 0);
    Box("AChild", 0, 0, 10, 10, a)->AddComponent<Image>()->color = Color(0, 1, 0);
    GameObject* hidden = Box("Hidden", 0, 0, 10, 10);
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    Frame();
    ASSERT_EQ(Quads().size(), 3u);
    EXPECT_EQ(Quads()[0].color, Color(1, 0, 0));
    EXPECT_EQ(Quads()[1].color, Color(0, 1, 0)) << "a child draws over its parent";
    EXPECT_EQ(Quads()[2].color, Color(0, 0, 1)) << "the higher canvas last";
    // This is 1 although sortingOrder is 5, so the field does not hold the sorting order.
    EXPECT_EQ(Quads()[2].canvas, 1);
    EXPECT_EQ(Quads()[0].corners[2], Vector2(10, 10));
}

// The factors multiply per channel: red (1, 0, 0, 1) times the pressed tint (0.5, 0.5, 0.5, 1)
// times a group alpha of 0.5 gives (0.5, 0, 0, 0.5).
TEST_F(Drawing, ButtonTintGroupAlphaAndGameColourMultiply) {
    GameObject* obj = Box("Button", 100, 100, 100, 50);
    auto* image = obj->AddComponent<Image>();
    auto* button = obj->AddComponent<Button>();
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // Without a fade the full tint is there to compare after a single frame.
    button->colors.fadeDuration = 0;
    obj->AddComponent<CanvasGroup>()->alpha = 0.5f;
    TouchDown({150, 125});
    image->color = Color(1, 0, 0, 1); // the game recolours while the button is held
    Frame();
    EXPECT_EQ(Quads()[0].color, Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(image->color, Color(1, 0, 0, 1)) << "the press never writes the game's colour";
    TouchUp({150, 125});
    Frame();
    EXPECT_EQ(Quads()[0].color, Color(1, 0, 0, 0.5f));

    button->interactable = false;
    Frame();
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
    // No Frame() follows, so the tint has to be reset within SetEnabled itself.
    button->SetEnabled(false);
    EXPECT_EQ(image->tint(), Color::White()) << "a switched-off button gives the image back untinted";
}

// Nine pieces run row by row from the bottom left: 0 is the lower left corner, 4 the centre, 8 the
// upper right corner. With 16 pixel borders on 200 x 100, the centre spans 16 to 184 by 16 to 84.
TEST_F(Drawing, SlicedImagesKeepTheirBorderAndSpriteSwapsUseTheOverride) {
    GameObject* obj = Box("Panel", 0, 0, 200, 100);
    auto* image = obj->AddComponent<Image>();
    image->sprite = "panel";
    image->imageType = Image::IT_SLICED;
    Frame();
    ASSERT_EQ(Quads().size(), 9u);
    EXPECT_EQ(Quads()[0].corners[0], Vector2(0, 0));
    EXPECT_EQ(Quads()[0].corners[2], Vector2(16, 16)) << "the corner piece is not stretched";
    EXPECT_EQ(Quads()[4].corners[0], Vector2(16, 16));
    EXPECT_EQ(Quads()[4].corners[2], Vector2(184, 84));
    EXPECT_FLOAT_EQ(Quads()[4].uv.x, 0.5f + 0.5f * 16 / 64);
    EXPECT_FLOAT_EQ(Quads()[8].uv.XMax(), 1);
    EXPECT_EQ(*Quads()[0].picture, "panel");
    EXPECT_EQ(Quads()[0].source, UIDrawList::SRC_SPRITE);

    image->fillCenter = false;
    // The two borders want 32 pixels of a 16 pixel width, so each is halved to 8. The middle
    // column has no width left, which leaves two columns of three rows.
    obj->transform()->rect()->sizeDelta = {16, 100}; // narrower than both borders: they shrink to fit
    Frame();
    ASSERT_EQ(Quads().size(), 6u) << "no middle column, no centre";
    EXPECT_EQ(Quads()[0].corners[2].x, 8);

    auto* button = obj->AddComponent<Button>();
    button->transition = Selectable::TR_SPRITE_SWAP;
    button->spriteState.disabledSprite = "panel_off";
    button->interactable = false;
    Frame();
    EXPECT_EQ(image->activeSprite(), "panel_off");
    EXPECT_EQ(image->sprite, "panel") << "the image's own sprite stays";
}

// View covers 100 to 300 and Inner 150 to 200 on both axes. Item would reach 650, so its clip
// comes from the masks and not from its own size. Inner has no graphic and adds no quad.
TEST_F(Drawing, MasksClipWhatLiesBelowAndMayHideTheirOwnGraphic) {
    GameObject* view = Box("View", 100, 100, 200, 200);
    view->AddComponent<Image>();
    auto* mask = view->AddComponent<Mask>();
    GameObject* inner = Box("Inner", 50, 50, 50, 50, view);
    inner->AddComponent<Mask>();
    Box("Item", 0, 0, 500, 500, inner)->AddComponent<RawImage>()->texture = "stripes";
    Frame();
    ASSERT_EQ(Quads().size(), 2u);
    EXPECT_FALSE(Quads()[0].clipped) << "the mask's own graphic is not clipped by itself";
    EXPECT_TRUE(Quads()[1].clipped);
    EXPECT_EQ(Quads()[1].clip, (::Rect{150, 150, 50, 50})) << "nested masks intersect";
    EXPECT_EQ(Quads()[1].source, UIDrawList::SRC_TEXTURE);

    mask->showMaskGraphic = false;
    Frame();
    EXPECT_EQ(Quads().size(), 1u);
}

// "Level" gives five quads and "12" two; the space and the colour tag give none. Quad 6 is
// therefore the "2", whose red comes from the tag and whose alpha of 0.5 comes from the label.
TEST_F(Drawing, TextsDrawGlyphsTintedByTheirColour) {
    if (!Font::Default()) GTEST_SKIP() << "the default fonts are not installed";
    GameObject* obj = Box("Label", 0, 0, 200, 50);
    auto* label = obj->AddComponent<Label>();
    label->text = "Level <color=#FF0000>12</color>";
    label->color = Color(1, 1, 1, 0.5f);
    Frame();
    ASSERT_EQ(Quads().size(), 7u) << "one quad a visible glyph";
    EXPECT_EQ(Quads()[0].source, UIDrawList::SRC_GLYPHS);
    EXPECT_EQ(Quads()[6].color, Color(1, 0, 0, 0.5f));
    for (const UIDrawList::Quad& q : Quads()) {
        EXPECT_GE(q.corners[0].x, 0);
        EXPECT_LE(q.corners[2].y, 50) << "inside the label's rectangle";
    }

    Vector2 preferred;
    ASSERT_TRUE(label->PreferredSize(preferred));
    EXPECT_GT(preferred.x, 0);
    EXPECT_LT(preferred.x, 200);

    label->autoSize = true;
    label->fontSizeMin = 8;
    // The upper limit is far too large for a 50 pixel high label, so the rectangle and not the
    // limit has to stop the growth.
    label->fontSizeMax = 200;
    Frame();
    float top = 0;
    for (const UIDrawList::Quad& q : Quads()) top = std::max(top, q.corners[2].y);
    EXPECT_GT(top, 30) << "grown to fill the height";
    EXPECT_LE(top, 50);
}

TEST_F(Drawing, AnimationsAndFadeTweensReachGroupsAndGraphics) {
    GameObject* obj = Box("Panel", 0, 0, 10, 10);
    auto* image = obj->AddComponent<Image>();
    auto* group = obj->AddComponent<CanvasGroup>();
    // Both components are driven through their AnimatedProperty base, without the caller knowing
    // the concrete type.
    AnimatedProperty& imageSink = *image;
    AnimatedProperty& groupSink = *group;
    EXPECT_TRUE(groupSink.HasAnimatedChannel(AnimatedChannel::Alpha));
    EXPECT_TRUE(imageSink.HasAnimatedChannel(AnimatedChannel::Sprite));
    groupSink.SetAnimatedFloat(AnimatedChannel::Alpha, 0.25f);
    // The image's alpha of 0.5 and the group's 0.25 multiply to the 0.125 expected below.
    imageSink.SetAnimatedColor(imageSink.AnimatedColor().WithAlpha(0.5f));
    imageSink.SetAnimatedSprite("panel");
    Frame();
    EXPECT_EQ(Quads()[0].color, Color(1, 1, 1, 0.125f));
    EXPECT_EQ(*Quads()[0].picture, "panel");

    // The fade starts from the 0.25 set above and heads for alpha 1 over half a second. Two steps
    // of 0.25 add up to exactly that, and the alpha is read without another Frame().
    Tweens::CanvasGroupFade(obj, 1, 0.5f);
    Tweens::Advance(0.25f, 0.25f);
    Tweens::Advance(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

} // namespace
