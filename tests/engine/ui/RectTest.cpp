// UI rectangles: where anchors, pivot, position and size put the corners, and how a canvas scales with the
// screen.
#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIRect.h"
#include "tests/support/UIFixture.h"

using namespace engine;

namespace {

// Anchors are fractions of the parent and the pivot a fraction of the child itself. The size is
// added to the span between the anchors, so it is the full size when they coincide and an inset
// when negative: a span of 600 with -20 gives 580.
struct CornerCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    ::Rect expected; // world box: x, y, width, height in screen pixels
};

class RectCorners : public UIFixture, public ::testing::WithParamInterface<CornerCase> {};

// Corners run from the lower left: 0 lower left, 1 upper left, 2 upper right, 3 lower right.
// Corners 0 and 2 fix the box; the other two are checked against them.
TEST_P(RectCorners, AnchorsPivotPositionAndSizePlaceTheCorners) {
    const CornerCase& c = GetParam();
    // A parent inset 100 from each side of the 800 x 600 screen: 600 x 400 from (100, 100).
    GameObject* panel = Rect("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-200, -200});
    GameObject* obj = Rect("Child", c.anchorMin, c.anchorMax, c.pivot, c.position, c.size, panel);
    Frame();
    Vector3 corners[4];
    UIRect::GetWorldCorners(*obj->transform(), corners);
    EXPECT_FLOAT_EQ(corners[0].x, c.expected.x);
    EXPECT_FLOAT_EQ(corners[0].y, c.expected.y);
    EXPECT_FLOAT_EQ(corners[2].x, c.expected.XMax());
    EXPECT_FLOAT_EQ(corners[2].y, c.expected.YMax());
    EXPECT_FLOAT_EQ(corners[1].x, corners[0].x) << "top left above bottom left";
    EXPECT_FLOAT_EQ(corners[1].y, corners[2].y);
    EXPECT_FLOAT_EQ(corners[3].x, corners[2].x) << "bottom right below top right";
    EXPECT_FLOAT_EQ(corners[3].y, corners[0].y);
}

// With both anchors at one point, the lower left corner is the anchor point plus the position,
// less pivot times size. TopRightPivotAtCorner: 700 - 5 - 50 = 645. PivotOutsideTheRect: x is 400
// - 2 * 10 = 380 and y is 300 + 1 * 10 = 310, so a pivot outside 0 to 1 is not clamped.
INSTANTIATE_TEST_SUITE_P(
    Table, RectCorners,
    ::testing::Values(
        CornerCase{"CentredInParent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        CornerCase{
            "OffsetFromCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -30}, {100, 50}, {370, 245, 100, 50}},
        CornerCase{"BottomLeftPivotAtCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 120, 30, 40}},
        CornerCase{"TopRightPivotAtCorner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {645, 445, 50, 50}},
        CornerCase{"StretchedWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120, 580, 360}},
        CornerCase{"StretchedAndShifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {15, 0}, {0, 0}, {115, 100, 600, 400}},
        CornerCase{"TopBarOfFixedHeight", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {100, 420, 600, 80}},
        CornerCase{"LeftColumnHalfWidth", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {100, 100, 300, 400}},
        CornerCase{"PivotOutsideTheRect", {0.5f, 0.5f}, {0.5f, 0.5f}, {2, -1}, {0, 0}, {10, 10}, {380, 310, 10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

using Rects = UIFixture;

// Positions and sizes are canvas units and are multiplied by the scale on screen: 10 becomes 20,
// and 50 x 25 becomes 100 x 50. UIRect::Size stays in units.
TEST_F(Rects, CornersFollowTheCanvasScaleAndRotationOfParents) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2; // the 800 x 600 screen is 400 x 300 canvas units
    GameObject* obj = Rect("Box", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 25});
    Frame();
    ::Rect box = UIRect::WorldBox(*obj->transform());
    EXPECT_FLOAT_EQ(box.x, 20);
    EXPECT_FLOAT_EQ(box.y, 20);
    EXPECT_FLOAT_EQ(box.width, 100);
    EXPECT_FLOAT_EQ(box.height, 50);
    EXPECT_EQ(UIRect::Size(*canvasObject->transform()), Vector2(400, 300));

    // No Frame() is needed, as the corners are worked out from the transform as it is now. The
    // lower right corner lies 50 units from the pivot, so it ends 100 pixels above (20, 20). The
    // turn leaves rounding errors, hence the tolerance.
    obj->transform()->SetLocalEulerAngles({0, 0, 90});
    Vector3 corners[4];
    UIRect::GetWorldCorners(*obj->transform(), corners);
    // Turned a quarter about its pivot (the lower left corner): its width now runs up the screen.
    EXPECT_NEAR(corners[3].x, 20, 1e-3f);
    EXPECT_NEAR(corners[3].y, 120, 1e-3f);
}

// Local positions count from the parent's pivot, here the centre of an 800 x 600 panel, so its top
// right corner is (400, 300). The anchored position counts from the anchor instead, and a write to
// one has to show in the other.
TEST_F(Rects, APositionWrittenThroughTheTransformBecomesTheAnchoredPosition) {
    GameObject* panel = Rect("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
    GameObject* obj = Rect("Item", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20}, panel);
    Frame();
    Vector3 local = obj->transform()->localPosition();
    EXPECT_FLOAT_EQ(local.x, 390); // the panel's top right corner, less 10
    EXPECT_FLOAT_EQ(local.y, 290);

    // A tween or a pager moves the object through its transform...
    obj->transform()->SetLocalPosition({local.x - 50, local.y, 0});
    // ...and the parent then changes size: the object keeps its new offset from its anchor.
    panel->transform()->rect()->sizeDelta = {-100, 0};
    Frame();
    // The old offset of -10 plus the move of -50. Had the write been lost, the layout would have
    // put the item back at -10.
    EXPECT_EQ(obj->transform()->rect()->anchoredPosition, Vector2(-60, -10));
    EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, 350 - 60) << "the 700 wide panel's right edge, less 60";
}

TEST_F(Rects, SizeWithCurrentAnchorsAndScreenPointsInLocalSpace) {
    GameObject* obj = Rect("Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-100, 30});
    Frame();
    // Axis 0 is the width. The size delta is the wanted size less the anchor span, 200 - 800 =
    // -600, and it applies at once, without a frame.
    UIRect::SetSizeWithCurrentAnchors(*obj->transform(), 0, 200);
    EXPECT_FLOAT_EQ(obj->transform()->rect()->sizeDelta.x, -600) << "the anchors span 800 of the 200";
    EXPECT_EQ(UIRect::Size(*obj->transform()), Vector2(200, 30));

    Vector2 local;
    ASSERT_TRUE(UIRect::ScreenPointToLocal(*obj->transform(), {450, 10}, local));
    // The bar is now 200 wide around x 400, its pivot at the bottom centre, so screen (450, 10) is
    // (50, 10) from the pivot. It spans 300 to 500, which puts 499 inside and 501 outside.
    EXPECT_EQ(local, Vector2(50, 10));
    EXPECT_TRUE(UIRect::ContainsScreenPoint(*obj->transform(), {499, 29}));
    EXPECT_FALSE(UIRect::ContainsScreenPoint(*obj->transform(), {501, 10}));

    // A zero scale has no inverse, so the conversion must report failure instead of dividing by
    // it. The hit test then says no even at the pivot.
    obj->transform()->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(UIRect::ScreenPointToLocal(*obj->transform(), {450, 10}, local)) << "flattened: nothing maps back";
    EXPECT_FALSE(UIRect::ContainsScreenPoint(*obj->transform(), {400, 10}));
}

// A match of 0 follows the width and 1 the height. The expand and shrink cases pass 0, but their
// result does not come from it.
struct ScaleCase {
    const char* name;
    int width, height;
    CanvasScaler::eScreenMatchMode mode;
    float match;
    float expected;
};

class CanvasScaling : public UIFixture, public ::testing::WithParamInterface<ScaleCase> {};

// The canvas size in units times the scale must give back the screen. In TallPhoneMatchHeight the
// scale is 2400 / 1920 = 1.25, so the canvas is 864 units wide and 864 * 1.25 = 1080.
TEST_P(CanvasScaling, ReferenceResolutionFitsTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::SM_SCALE_WITH_SCREEN_SIZE;
    scaler->referenceResolution = {1080, 1920};
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    Vector2 size = UIRect::Size(*canvasObject->transform());
    EXPECT_NEAR(size.x * canvas->scaleFactor(), static_cast<float>(c.width), 1e-2f) << "the canvas covers the screen";
    EXPECT_NEAR(size.y * canvas->scaleFactor(), static_cast<float>(c.height), 1e-2f);
    // The pixel rectangle is in screen pixels, so the scale does not enter into it.
    EXPECT_EQ(canvas->pixelRect(), (::Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
}

// In landscape the width ratio is 1920 / 1080 and the height ratio 1080 / 1920. Expand takes the
// smaller and shrink the larger. Halfway gives 1 because the ratios are blended on a logarithmic
// scale; a plain average would give about 1.17.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScaling,
    ::testing::Values(
        ScaleCase{"PortraitAtReference", 1080, 1920, CanvasScaler::SMM_MATCH_WIDTH_OR_HEIGHT, 0, 1},
        ScaleCase{"PortraitHalfMatchWidth", 540, 960, CanvasScaler::SMM_MATCH_WIDTH_OR_HEIGHT, 0, 0.5f},
        ScaleCase{"TallPhoneMatchWidth", 1080, 2400, CanvasScaler::SMM_MATCH_WIDTH_OR_HEIGHT, 0, 1},
        ScaleCase{"TallPhoneMatchHeight", 1080, 2400, CanvasScaler::SMM_MATCH_WIDTH_OR_HEIGHT, 1, 1.25f},
        ScaleCase{"LandscapeMatchWidth", 1920, 1080, CanvasScaler::SMM_MATCH_WIDTH_OR_HEIGHT, 0, 1920.0f / 1080.0f},
        ScaleCase{"LandscapeMatchHeight", 1920, 1080, CanvasScaler::SMM_MATCH_WIDTH_OR_HEIGHT, 1, 1080.0f / 1920.0f},
        ScaleCase{"LandscapeHalfway", 1920, 1080, CanvasScaler::SMM_MATCH_WIDTH_OR_HEIGHT, 0.5f, 1},
        ScaleCase{"LandscapeExpand", 1920, 1080, CanvasScaler::SMM_EXPAND, 0, 1080.0f / 1920.0f},
        ScaleCase{"LandscapeShrink", 1920, 1080, CanvasScaler::SMM_SHRINK, 0, 1920.0f / 1080.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rects, ScalerRefusesNonPositiveSizesAndScalesByOne) {
    // Must exist before the first frame, or the error logged there would not be counted.
    LogCapture log;
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::SM_SCALE_WITH_SCREEN_SIZE;
    scaler->referenceResolution = {0, 1920};
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "reported once, not every frame";

    scaler->uiScaleMode = CanvasScaler::SM_CONSTANT_PIXEL_SIZE;
    // The canvas size is the screen divided by the scale, so a zero let through would make it
    // infinite.
    scaler->scaleFactor = 0;
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_TRUE(std::isfinite(UIRect::Size(*canvasObject->transform()).x));

    scaler->uiScaleMode = CanvasScaler::SM_SCALE_WITH_SCREEN_SIZE;
    // The reference equals the screen, so both ratios are 1 and any usable match gives 1. A NaN
    // match would still spread through the blend, so it has to be caught.
    scaler->referenceResolution = {800, 600};
    scaler->matchWidthOrHeight = NAN;
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

} // namespace
