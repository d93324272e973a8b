// The paging and snapping components on small hand-made grids that the shipped gallery cannot show:
// grids without rows, with fewer children than rows, without a pitch or without a grid at all, and
// views with too few pages, each of which must stay finite and quiet instead of dividing by zero; and
// flicks of exact speeds either side of the snapping view's bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "core/ValueTraveller.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRect.h"
#include "ui/GridMover.h"
#include "ui/ScrollGridSnap.h"
#include "ui/ScrollRectSnap.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Feeds three paging components with degenerate grids and page counts and checks that they settle
// on a finite position or do nothing. View builds the scroll view switched off; a test adds the
// component, sets its fields and then activates it, so that it wakes with its content and settings
// in place. Place shifts the content to imitate scrolling, and a few frames let any glide run. The
// log shows whether a missing grid was reported and whether anything raised an error.
struct PagingFaults : ::testing::Test {
    engine::LogCapture log;
    engine::App app{{.headless = true}};
    PagingFaults() { app.world().CreateScene("Test"); }

    // A scroll view over a content of `children` cells; no grid when rows is below -1. Left inactive so
    // the pager's component can be added before it wakes.
    GameObject* View(int children, int rows, Vector2 cell, Vector2 spacing = {}) {
        GameObject* view = GameObject::Create("view");
        view->SetActive(false);
        view->transform()->MakeRect().sizeDelta = {400, 300};
        GameObject* content = GameObject::Create("content", view->transform());
        content->transform()->MakeRect();
        // Row counts of 0 and -1 are handed to the grid as they are, since those are cases under
        // test; the tests pass -2 to get a content without a grid.
        if (rows >= -1) {
            auto* grid = content->AddComponent<engine::GridLayoutGroup>();
            grid->cellSize = cell;
            grid->spacing = spacing;
            grid->constraint = engine::GridLayoutGroup::CO_FIXED_ROW_COUNT;
            grid->constraintCount = rows;
        }
        for (int i = 0; i < children; ++i) GameObject::Create("cell", content->transform())->transform()->MakeRect();
        view->AddComponent<engine::ScrollRect>()->content = content;
        return view;
    }
    static void Place(GameObject* view, Vector2 at) {
        // The content is the view's first child, and scrolling means moving it. Another child
        // added before it in View would be moved in its place.
        engine::UIRect::SetAnchoredPosition(*view->transform()->GetChild(0), at);
    }
};

// The expected cells come from clamping. Four children in one row make columns 0 to 3, so the far
// position ends at column 3, row 0. Two children on three rows fill just column 0, and the row
// stops at index 2. With a cell size and spacing of 0 the pitch is 0, and no index can be worked
// out from a distance.
TEST_F(PagingFaults, APagerWithoutRowsCellsOrPitchSnapsToAFiniteCellInsideTheGrid) {
    const struct {
        const char* name;
        int children, rows;
        Vector2 cell;
        Vector2 expected;
    } cases[] = {
        {"no rows counts as one", 4, 0, {100, 100}, {3, 0}},
        {"negative rows count as one", 4, -1, {100, 100}, {3, 0}},
        {"fewer children than rows: column 0", 2, 3, {100, 100}, {0, 2}},
        {"no children: column 0", 0, 3, {100, 100}, {0, 2}},
        {"no pitch keeps its axes at 0", 6, 2, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* view = View(c.children, c.rows, c.cell);
        auto* pager = view->AddComponent<GridMover>();
        view->SetActive(true);
        Place(view, {-5000, 5000}); // far past the last column and above the top row
        pager->SnapToNearest();
        EXPECT_EQ(pager->movePosition, c.expected);
        for (int i = 0; i < 5; ++i) app.RunFrame(1.0f / 60.0f);
        // Checked after several frames, because a NaN or infinite target would reach the
        // travellers' values once they move.
        for (const auto& t : pager->vt) EXPECT_TRUE(std::isfinite(t->value));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PagingFaults, APagerWithoutAGridOnlyRecordsItsIndex) {
    GameObject* view = View(6, -2, {100, 100});
    auto* pager = view->AddComponent<GridMover>();
    view->SetActive(true);
    EXPECT_TRUE(log.Contains("Contents of ScrollRect must have a grid"));
    // The return value says that no move was started, yet the index is kept, so lastIndex reads 5
    // even though there is nothing to scroll to.
    EXPECT_FALSE(pager->Set(5, true));
    EXPECT_EQ(pager->lastIndex, 5);
    const Vector2 before = view->transform()->GetChild(0)->rect()->anchoredPosition;
    pager->SnapToNearest();
    app.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(view->transform()->GetChild(0)->rect()->anchoredPosition, before) << "nothing moves it";
}

TEST_F(PagingFaults, AGridSnapBeforeItsInitOrWithoutAGridDoesNothing) {
    GameObject* view = View(6, 0, {0, 0});
    auto* strip = view->AddComponent<ScrollGridSnap>();
    // The view is still inactive, so the component has not been initialised; paging calls made
    // this early must be ignored and must not start a glide.
    strip->NextScreen(); // before Init: nothing to page
    strip->SetIndex(3);
    EXPECT_FALSE(strip->_lerp);
    view->SetActive(true);
    app.RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(strip->initialised);
    EXPECT_EQ(strip->_screens, 6) << "no rows count as one";
    strip->SetIndex(4);
    // The target is the index times the page length, here 4 x 0 = 0.
    EXPECT_EQ(strip->_lerp_target.x, 0) << "a page of no length puts every page at 0";
    Place(view, {-123, 0});
    // The way back from a position to a page would divide by that same zero length, so -123 has to
    // be answered with page 0.
    EXPECT_EQ(strip->CurrentScreen(), 0);
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the page
    // number is formed.
    EXPECT_EQ(strip->PositionToScreen(NAN), 0);

    // A second view, this time without a grid: a frame passes and the component stays
    // uninitialised, so the later paging call has to be ignored just like the early one above.
    GameObject* bare = View(6, -2, {100, 100});
    auto* lost = bare->AddComponent<ScrollGridSnap>();
    bare->SetActive(true);
    app.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains("Need a grid layour group for this snapping"));
    EXPECT_FALSE(lost->initialised);
    lost->NextScreen();
    EXPECT_FALSE(lost->_lerp);
}

// A flick that ends nearest its start page moves one page: on for an x velocity below 0, back only for
// one above 1.
TEST_F(PagingFaults, AFlickMovesOnBelowZeroAndBackOnlyAboveOne) {
    struct Case {
        float velocityX;
        float target;
    };
    for (const Case& c : {Case{-0.5f, 0.75f}, Case{0.5f, 0.5f}, Case{1, 0.5f}, Case{1.5f, 0.25f}}) {
        GameObject* view = View(5, 1, {400, 300});
        view->transform()->GetChild(0)->MakeRect().sizeDelta = {2000, 300}; // five pages of the view
        auto* snap = view->AddComponent<ScrollRectSnap>();
        snap->screens = 5;
        snap->inertiaCutoffMagnitude = 0.1f;
        view->SetActive(true);
        app.RunFrame(1.0f / 60.0f);
        auto* scroll = view->GetComponent<engine::ScrollRect>();
        scroll->SetHorizontalNormalizedPosition(0.5f);
        ASSERT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
        snap->OnDrag();
        scroll->SetVelocity({c.velocityX, 0});
        snap->DragEnd();
        EXPECT_TRUE(snap->LerpH) << c.velocityX;
        EXPECT_FLOAT_EQ(snap->targetH, c.target) << "x velocity " << c.velocityX;
    }
}

TEST_F(PagingFaults, ASnappingViewWithFewerThanTwoPagesStartsNoGlide) {
    for (int pages : {1, 0, -3}) {
        GameObject* view = View(3, 1, {400, 300});
        auto* snap = view->AddComponent<ScrollRectSnap>();
        // Set before the view is activated, so the component sees the page count when it wakes.
        // With 1, 0 or -3 pages there is no second page to snap to, and the list of points must
        // stay empty.
        snap->screens = pages;
        view->SetActive(true);
        app.RunFrame(1.0f / 60.0f);
        EXPECT_TRUE(snap->points.empty());
        // A whole drag, begun and released: the release must cope with the empty list of points,
        // start no glide on either axis and leave dragInit true.
        snap->OnDrag();
        snap->DragEnd();
        EXPECT_FALSE(snap->LerpH || snap->LerpV) << pages << " pages";
        EXPECT_TRUE(snap->dragInit);
    }
}

} // namespace
