// The layout helpers: the gallery as it ships (a cover picture, a band on the safe area, a repeated
// picture, a panel fitted to its pictures by a key through ButtonClicker, the density's drag threshold),
// and the helpers' arithmetic on the cases the gallery's one screen cannot show.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/device/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "tests/support/MainSceneGame.h"
#include "ui/AspectRatioScaler.h"
#include "ui/CanvasSafeArea.h"
#include "ui/DragThresholdUtil.h"
#include "ui/TileRawImage.h"
#include "ui/UIFitToContents.h"

using engine::Rect;
using engine::Vector2;

namespace {

class LayoutGallery : public gametest::MainSceneGame {
protected:
    const char* SceneName() const override { return "LayoutGallery"; }
    void BeforeLoad() override { engine::Screen::SetDpiOverride(480); }
    void AfterGame() override {
        engine::Screen::SetDpiOverride(0);
        engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
    }
    void Press(const char* key) {
        engine::Input::Key(key, true);
        Frame();
        engine::Input::Key(key, false);
        Frame();
    }
    engine::RectData& RectOf(const std::string& path) const { return *Find("Canvas/" + path)->transform()->rect(); }
};

TEST_F(LayoutGallery, ThePictureCoversTheCanvasAndTheBandFollowsTheSafeArea) {
    ASSERT_TRUE(loaded);
    Frame(2);
    // A 512 x 224 picture on a 540 x 960 portrait screen at scale 0.5: the full height, wider than the screen.
    const Vector2 cover = RectOf("Backdrop").sizeDelta;
    EXPECT_FLOAT_EQ(cover.y, 1920);
    EXPECT_NEAR(cover.x / cover.y, 512.0f / 224.0f, 1e-4f);

    EXPECT_EQ(RectOf("SafeFrame").anchorMin, Vector2(0, 0)) << "the whole screen is safe";
    EXPECT_EQ(RectOf("SafeFrame").anchorMax, Vector2(1, 1));
    engine::Screen::SetSafeAreaInsets(0, 96, 0, 0); // only the height changes
    Frame();
    EXPECT_EQ(RectOf("SafeFrame").anchorMin, Vector2(0, 0));
    EXPECT_EQ(RectOf("SafeFrame").anchorMax, Vector2(1, 0.9f)) << "applied in the frame it is seen";

    EXPECT_EQ(engine::EventSystem::current()->pixelDragThreshold, 30) << "a 480 dpi screen triples it";
    EXPECT_FLOAT_EQ(Find("Canvas/Tiled")->GetComponent<engine::RawImage>()->uvRect.width, 8) << "eight square coins";
    EXPECT_EQ(Errors(), "");
}

TEST_F(LayoutGallery, TheKeyFitsThePanelToItsPicturesAndCentresThem) {
    ASSERT_TRUE(loaded);
    Frame(2);
    Press("space");
    // The coins span x -260..205 and y -195..195 in canvas units around the panel.
    EXPECT_NEAR(RectOf("Fitted").sizeDelta.x, 465, 0.5f);
    EXPECT_NEAR(RectOf("Fitted").sizeDelta.y, 390, 0.5f);
    EXPECT_NEAR(RectOf("Fitted/Coin A").anchoredPosition.x, -200 + 27.5f, 0.5f) << "moved so the contents centre";
    EXPECT_NEAR(RectOf("Fitted/Coin A").anchoredPosition.y, 80, 0.5f);

    Press("f");
    EXPECT_TRUE(log.Contains("Bounds: Center: (")) << "the developer's key logs the bounds";
    EXPECT_EQ(Errors(), "");
}

TEST(LayoutHelpers, TheirArithmeticKeepsToSensibleValues) {
    struct {
        int threshold;
        float dpi;
        int expected;
    } drags[] = {{10, 320, 20}, {10, 100, 10}, {10, 160, 10},       {10, 0, 10},
                 {10, 480, 30}, {10, NAN, 10}, {10, 1e30f, 1000000}};
    for (const auto& d : drags)
        EXPECT_EQ(DragThresholdUtil::ThresholdFor(d.threshold, d.dpi), d.expected) << d.dpi << " dpi";

    Vector2 size;
    ASSERT_TRUE(AspectRatioScaler::CoverSize(1, 16.0f / 9.0f, {1920, 1080}, 2, size)); // a square on landscape
    EXPECT_EQ(size, Vector2(960, 960));
    ASSERT_TRUE(AspectRatioScaler::CoverSize(1, 9.0f / 16.0f, {1080, 1920}, 2, size)); // and on portrait
    EXPECT_EQ(size, Vector2(960, 960));
    EXPECT_FALSE(AspectRatioScaler::CoverSize(1, 1, {100, 100}, 0, size)) << "no scale factor, no size";

    Vector2 lo, hi;
    ASSERT_TRUE(CanvasSafeArea::AnchorsFor(Rect(0, 0, 540, 960), Rect(0, 0, 540, 960), lo, hi));
    EXPECT_EQ(lo, Vector2(0, 0));
    EXPECT_EQ(hi, Vector2(1, 1));
    EXPECT_FALSE(CanvasSafeArea::AnchorsFor(Rect(0, 0, 540, 960), Rect(0, 0, 0, 0), lo, hi))
        << "a minimised window's canvas has no anchors to give";

    EXPECT_FLOAT_EQ(TileRawImage::UVWidthFor(96, 96, 800, 100), 8);
    EXPECT_FLOAT_EQ(TileRawImage::UVWidthFor(0, 96, 800, 0), 1) << "no size: shown once";
}

} // namespace
