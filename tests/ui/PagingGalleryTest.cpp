// The paging gallery as it ships, driven by scripted drags, flicks and taps through the event system:
// the paged grid rests on the nearest cell (halves to even), ignores drags while the screen animates and
// survives a paused clock; the snapping strip moves one page a flick and lights its page's bullet; the
// snapping view keeps its asymmetric flicks and leaves its ends alone; the travellers fly across.
#include <gtest/gtest.h>

#include <cmath>

#include "core/ValueTraveller.h"
#include "core/ValueTraveller3D.h"
#include "core/ValueTraveller3DOld.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/support/MainSceneGame.h"
#include "ui/GridMover.h"
#include "ui/ScrollGridSnap.h"
#include "ui/ScrollRectSnap.h"

using engine::Vector2;

namespace {

class PagingGallery : public gametest::MainSceneGame {
protected:
    const char* SceneName() const override { return "PagingGallery"; }

    engine::GameObject* Exhibit(const std::string& name) const { return Find("Canvas/Gallery/" + name); }
    Vector2 ContentAt(const std::string& view) const {
        return Find("Canvas/Gallery/" + view + "/Content")->transform()->rect()->anchoredPosition;
    }
    Vector2 CentreOf(const std::string& view) const {
        return engine::UIRect::WorldBox(*Exhibit(view)->transform()).Center();
    }
    // Screen pixels per canvas unit (the canvas scales 1080 x 1920 to the screen).
    float Scale() const { return engine::UIRect::WorldBox(*Exhibit("Pager")->transform()).width / 800.0f; }
    // A finger pressed on the view's middle, moved by `by` screen pixels in `steps` frames, then lifted.
    void Drag(const std::string& view, Vector2 by, int steps, bool lift = true) {
        const Vector2 from = CentreOf(view);
        engine::Input::FingerDown(gametest::kFinger, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::FingerMove(gametest::kFinger,
                                      from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        if (!lift) return;
        engine::Input::FingerUp(gametest::kFinger, from + by);
        Frame();
    }
    GridMover* Pager() const { return Exhibit("Pager")->GetComponent<GridMover>(); }
    float Column() const { return Pager()->vt[0]->value; }
    float Row() const { return Pager()->vt[1]->value; }
    bool Settle(int frames = 240) {
        return RunUntil(
            [&] { return Pager()->AtTarget() && Pager()->vt[0]->HasArrived() && Pager()->vt[1]->HasArrived(); },
            frames);
    }
};

TEST_F(PagingGallery, ThePagedGridRestsExactlyOnTheNearestCellAlongTheAxisOfTheDrag) {
    ASSERT_TRUE(loaded);
    Frame(2);
    // It starts on cell 4 of a 3-row grid: column 1, row 1; column 1.5 sits at the content's origin.
    EXPECT_EQ(Column(), 1);
    EXPECT_EQ(Row(), 1);
    EXPECT_FLOAT_EQ(ContentAt("Pager").x, 0.5f * 800);
    const float cell = 800 * Scale();

    Drag("Pager", {-0.3f * cell, 0}, 30); // slowly, less than half a cell: back to where it was
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Column(), 1);
    Drag("Pager", {-0.7f * cell, 0.1f * cell}, 30); // more than half a cell, mostly sideways
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Column(), 2);
    EXPECT_EQ(Row(), 1) << "only the first movement's axis scrolls";
    EXPECT_FLOAT_EQ(ContentAt("Pager").x, -0.5f * 800) << "exactly on the cell";

    // A quick flick up carries on to the next row (the first step only takes the drag past its threshold).
    Drag("Pager", {0, 0.55f * 300 * Scale()}, 3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(Column(), 2);
    // An exactly diagonal drag scrolls vertically.
    Drag("Pager", {-0.8f * 300 * Scale(), -0.8f * 300 * Scale()}, 30);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Column(), 2);
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(PagingGallery, ASnapRoundsHalvesToTheEvenCellAndStaysInsideTheGrid) {
    ASSERT_TRUE(loaded);
    Frame(2);
    GridMover* pager = Pager();
    int moves = 0;
    Vector2 last;
    pager->callbackGridMoved.Subscribe([&](Vector2 cell) {
        ++moves;
        last = cell;
    });
    engine::Transform& content = *Find("Canvas/Gallery/Pager/Content")->transform();
    // Column position c stands at x = (1.5 - c) x 800 on this 4-column grid.
    const struct {
        float column, row;
        Vector2 expected;
    } cases[] = {{0.5f, 1, {0, 1}}, {1.5f, 1, {2, 1}}, {2.5f, 0.5f, {2, 0}}, {9, 1.5f, {3, 2}}, {-4, -3, {0, 0}}};
    for (const auto& c : cases) {
        engine::UIRect::SetAnchoredPosition(content, {(1.5f - c.column) * 800, (c.row - 1) * 300});
        pager->vt[0]->vel = 0;
        pager->vt[1]->vel = 0;
        pager->SnapToNearest();
        EXPECT_EQ(last, c.expected) << "from column " << c.column << ", row " << c.row;
        ASSERT_TRUE(Settle(600));
        EXPECT_EQ(Vector2(Column(), Row()), c.expected);
    }
    EXPECT_EQ(moves, 5) << "told after every snap";
    EXPECT_TRUE(pager->Set(7, true));
    EXPECT_EQ(Vector2(Column(), Row()), Vector2(2, 1));
    EXPECT_FALSE(pager->Set(7, true)) << "already the last index";
}

TEST_F(PagingGallery, AScreenAnimationEndsTheDragUnderWayAndIgnoresTheNext) {
    ASSERT_TRUE(loaded);
    Frame(2);
    const float cell = 800 * Scale();
    Drag("Pager", {-0.2f * cell, 0}, 20, false); // slowly
    ASSERT_TRUE(Pager()->dragging);
    // A second finger taps the button that plays the screen's show, under the first finger's drag.
    const Vector2 button = engine::UIRect::WorldBox(*Exhibit("ReplayShow")->transform()).Center();
    engine::Input::FingerDown(2, button);
    Frame();
    engine::Input::FingerUp(2, button);
    Frame();
    ASSERT_TRUE(ScreenManager::IsCurrentScreenAnimating());
    engine::Input::FingerMove(gametest::kFinger, CentreOf("Pager") + Vector2{-0.25f * cell, 0});
    Frame();
    EXPECT_FALSE(Pager()->dragging) << "the next drag event ended it";
    EXPECT_EQ(Pager()->vt[0]->targetValue, 1) << "and snapped from where the finger had taken it";
    engine::Input::FingerUp(gametest::kFinger, CentreOf("Pager"));
    Frame();

    // While the show still plays, a new drag is ignored and moves nothing.
    ASSERT_TRUE(ScreenManager::IsCurrentScreenAnimating());
    Drag("Pager", {-0.8f * cell, 0}, 4, false);
    EXPECT_FALSE(Pager()->dragging);
    engine::Input::FingerUp(gametest::kFinger, CentreOf("Pager"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Column(), 1);
    EXPECT_FLOAT_EQ(ContentAt("Pager").x, 0.5f * 800);
}

TEST_F(PagingGallery, ADragOnAPausedClockMeasuresNoSpeedAndStillLandsOnACell) {
    ASSERT_TRUE(loaded);
    Frame(2);
    ASSERT_TRUE(engine::Time::SetTimeScale(0));
    // The begin-drag and the first drag come in one frame, all of them on a paused clock.
    Drag("Pager", {-0.9f * 800 * Scale(), 0}, 3);
    EXPECT_TRUE(std::isfinite(Pager()->vt[0]->vel));
    EXPECT_EQ(Pager()->vt[0]->vel, 0);
    ASSERT_TRUE(engine::Time::SetTimeScale(1));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Column(), 2);
}

TEST_F(PagingGallery, TheStripMovesOnePageAFlickOrAButtonAndLightsItsBullet) {
    ASSERT_TRUE(loaded);
    Frame(2);
    auto* strip = Exhibit("Strip")->GetComponent<ScrollGridSnap>();
    ASSERT_TRUE(strip->initialised);
    EXPECT_EQ(strip->_screens, 5);
    // A content position between two pages goes to the nearer; halfway, to the even one.
    ASSERT_EQ(strip->cellSize, 800);
    for (std::pair<float, float> c : {std::pair{2000.0f, 2.0f}, {1200.0f, 2.0f}, {1300.0f, 2.0f}, {-2000.0f, -2.0f}})
        EXPECT_EQ(strip->PositionToScreen(c.first), c.second) << c.first;
    auto lit = [&] {
        std::string pattern;
        for (int i = 1; i <= 5; ++i)
            pattern +=
                Find("Canvas/Gallery/Bullets/Bullet " + std::to_string(i))->GetComponent<engine::Toggle>()->isOn()
                    ? '*'
                    : '.';
        return pattern;
    };
    auto rest = [&] { return RunUntil([&] { return strip->Moving(); }, 240); };
    EXPECT_EQ(lit(), "*....");

    ASSERT_TRUE(Tap("Canvas/Gallery/Next"));
    ASSERT_TRUE(rest());
    EXPECT_EQ(strip->CurrentScreen(), 1);
    EXPECT_NEAR(ContentAt("Strip").x, -800, 0.01f);
    EXPECT_EQ(lit(), ".*...");

    // A quick flick of a fifth of a page moves one page on; the same flick back returns.
    Drag("Strip", {-0.2f * 800 * Scale(), 0}, 3);
    EXPECT_TRUE(std::isfinite(strip->velocity.x));
    ASSERT_TRUE(rest());
    EXPECT_EQ(strip->CurrentScreen(), 2);
    EXPECT_EQ(lit(), "..*..");
    Drag("Strip", {0.2f * 800 * Scale(), 0}, 3);
    ASSERT_TRUE(rest());
    EXPECT_EQ(strip->CurrentScreen(), 1);
    // A slow drag of a third of a page comes back.
    Drag("Strip", {-0.3f * 800 * Scale(), 0}, 60);
    ASSERT_TRUE(rest());
    EXPECT_EQ(strip->CurrentScreen(), 1);

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Tap("Canvas/Gallery/Previous"));
        ASSERT_TRUE(rest());
    }
    EXPECT_EQ(strip->CurrentScreen(), 0) << "never before the first page";
    EXPECT_EQ(lit(), "*....");
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(Tap("Canvas/Gallery/Next"));
        ASSERT_TRUE(rest());
    }
    EXPECT_EQ(strip->CurrentScreen(), 4) << "never past the last page";
    EXPECT_EQ(lit(), "....*");

    // Once the strip's snapping is gone, its buttons call nothing.
    app->world().Destroy(strip);
    Frame();
    ASSERT_TRUE(Tap("Canvas/Gallery/Previous"));
    EXPECT_EQ(lit(), "....*");
    EXPECT_EQ(Errors(), "");
}

TEST_F(PagingGallery, TheSnappingViewRestsOnItsStopsWithItsAsymmetricFlicks) {
    ASSERT_TRUE(loaded);
    Frame(2);
    auto* snap = Exhibit("Stops")->GetComponent<ScrollRectSnap>();
    auto* view = Exhibit("Stops")->GetComponent<engine::ScrollRect>();
    ASSERT_EQ(snap->points.size(), 5u);
    EXPECT_FLOAT_EQ(snap->points[1], 0.25f);
    auto rest = [&] { return RunUntil([&] { return !snap->LerpH && view->velocity() == Vector2{}; }, 300); };
    const float page = 800 * Scale();

    // Released at either end, the view's own spring-back is left alone.
    Drag("Stops", {0.3f * page, 0}, 20);
    EXPECT_FALSE(snap->LerpH);
    ASSERT_TRUE(rest());
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0, 1e-3f);

    Drag("Stops", {-0.6f * page, 0}, 40); // nearer the next stop, however slowly
    EXPECT_TRUE(snap->LerpH);
    ASSERT_TRUE(rest());
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.25f, 1e-3f);
    Drag("Stops", {-0.15f * page, 0}, 2); // a quick flick that stays nearest its stop moves one on
    ASSERT_TRUE(rest());
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    Drag("Stops", {0.15f * page, 0}, 2); // and one back
    ASSERT_TRUE(rest());
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.25f, 1e-3f);
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.5f, {0, 0.25f, 0.75f, 1}), 1) << "ties go to the first";
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.5f, {}), 0);
}

TEST_F(PagingGallery, TheTravellersFlyAcrossAndLand) {
    ASSERT_TRUE(loaded);
    Frame(300);
    auto* steered = Find("Steered")->GetComponent<ValueTraveller3D>();
    auto* older = Find("Older")->GetComponent<ValueTraveller3DOld>();
    EXPECT_LT(steered->DistanceToTarget(), 0.05f);
    EXPECT_LT(engine::Vector3::Distance(Find("Steered")->transform()->position(), {3, -6, 0}), 0.05f);
    EXPECT_LT(older->DistanceToTarget(), 0.3f);
    EXPECT_EQ(Errors(), "");
}

} // namespace
