// Layout groups and size fitters: where a vertical group and a grid put their children, and content that
// grows to fit them.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/UIFixture.h"

using namespace engine;

namespace {

// Items are made as direct children of the panel, in the order of the items vector, so an index
// into it is also the order in which a group arranges them.
class Layouts : public UIFixture {
protected:
    // A 300 x 400 panel with its lower left corner at (100, 100).
    Layouts() { panel = Box("Panel", 100, 100, 300, 400); }

    // The size matters only to a group that leaves sizes alone; one that controls them overwrites
    // it.
    void Children(int n, Vector2 size = {50, 40}) {
        for (int i = 0; i < n; ++i)
            items.push_back(Box(("Item" + std::to_string(i)).c_str(), 0, 0, size.x, size.y, panel));
    }
    // An item's world box, relative to the panel's top left, y down: as a layout reads.
    ::Rect FromTopLeft(int i) const {
        ::Rect b = UIRect::WorldBox(*items[static_cast<std::size_t>(i)]->transform());
        // The panel's top is at 100 + 400 = 500. A box from y 450 to 490 therefore has its top 10
        // below the panel's top.
        return {b.x - 100, 500 - b.YMax(), b.width, b.height};
    }

    GameObject* panel = nullptr;
    std::vector<GameObject*> items;
};

TEST_F(Layouts, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    // With control off, the items keep their own 50 x 40 and the group sets just their places.
    group->childControlWidth = group->childControlHeight = false;
    group->paddingTop = 10;
    group->paddingLeft = 5;
    group->spacing = 4;
    // Item 2 lands at 10 of padding + 40 for item 0 + 4 of spacing = 54, as if item 1 did not
    // exist.
    Children(3);
    items[1]->SetActive(false); // skipped, leaves no gap
    Frame();
    EXPECT_EQ(FromTopLeft(0), (::Rect{5, 10, 50, 40}));
    EXPECT_EQ(FromTopLeft(2), (::Rect{5, 54, 50, 40}));

    // The left padding is taken off before centring: 295 wide, less the item's 50, halved, plus
    // the 5 gives 127.5.
    group->childAlignment = LayoutGroup::AL_UPPER_CENTER;
    Frame();
    EXPECT_FLOAT_EQ(FromTopLeft(0).x, 5 + (295 - 50) * 0.5f);

    group->childAlignment = LayoutGroup::AL_LOWER_LEFT;
    Frame();
    EXPECT_FLOAT_EQ(FromTopLeft(2).YMax(), 400) << "the block sits on the bottom";
}

// The 50 x 40 given to the items is ignored. Each gets (400 - 10) / 2 = 195 of height, so the
// second starts at 195 + 10 = 205.
TEST_F(Layouts, VerticalGroupControllingSizesFillsTheWidthAndSharesTheHeight) {
    auto* group = panel->AddComponent<VerticalLayoutGroup>(); // controls and expands both ways
    group->spacing = 10;
    Children(2);
    Frame();
    // Nothing asks for a size, so all 390 of height left after the gap is shared out.
    EXPECT_EQ(FromTopLeft(0), (::Rect{0, 0, 300, 195}));
    EXPECT_EQ(FromTopLeft(1), (::Rect{0, 205, 300, 195}));

    // Without the forced share a child falls back to its preferred size, which is zero for a bare
    // rectangle.
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = false;
    Frame();
    EXPECT_FLOAT_EQ(FromTopLeft(0).height, 0) << "controlled and asking for nothing";
}

// One row of the table below. The item index counts from 0 and picks the one of the seven children
// whose place tells the settings apart.
struct GridCase {
    const char* name;
    GridLayoutGroup::eConstraint constraint;
    int count;
    GridLayoutGroup::eCorner corner;
    GridLayoutGroup::eAxis axis;
    int item;
    Vector2 topLeft; // of that item, from the panel's top left
};

class Grids : public Layouts, public ::testing::WithParamInterface<GridCase> {};

// A cell and its gap step by 90 across and 55 down, so a cell's place is its column times 90 and
// its row times 55. Item 4 of a three column grid is in column 1, row 1: (90, 55).
TEST_P(Grids, CellsFollowTheConstraintCornerAndAxis) {
    const GridCase& c = GetParam();
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {80, 50};
    grid->spacing = {10, 5};
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    // Seven items in three columns leave the last row part filled, and give three rows to count
    // from the bottom.
    Children(7);
    Frame();
    ::Rect r = FromTopLeft(c.item);
    EXPECT_EQ(r.Size(), Vector2(80, 50)) << "every child takes the cell size";
    EXPECT_EQ(r.Min(), c.topLeft);
}

// The start corner turns the order round within the block of cells and does not push the block to
// the panel's far side: from the upper right, item 0 is in column 2 at x 180, and from the lower
// left in row 2 at y 110. Names must be unique and made of letters, digits or underscores, since
// they become test names.
INSTANTIATE_TEST_SUITE_P(Table, Grids,
                         ::testing::Values(
                             // 300 wide fits three 80 + 10 cells.
                             GridCase{"FlexibleFillsTheWidth",
                                      GridLayoutGroup::CO_FLEXIBLE,
                                      0,
                                      GridLayoutGroup::C_UPPER_LEFT,
                                      GridLayoutGroup::A_HORIZONTAL,
                                      4,
                                      {90, 55}},
                             GridCase{"FixedTwoColumns",
                                      GridLayoutGroup::CO_FIXED_COLUMN_COUNT,
                                      2,
                                      GridLayoutGroup::C_UPPER_LEFT,
                                      GridLayoutGroup::A_HORIZONTAL,
                                      5,
                                      {90, 110}},
                             GridCase{"FixedRowsFillColumnsFirst",
                                      GridLayoutGroup::CO_FIXED_ROW_COUNT,
                                      3,
                                      GridLayoutGroup::C_UPPER_LEFT,
                                      GridLayoutGroup::A_VERTICAL,
                                      4,
                                      {90, 55}},
                             GridCase{"FromTheUpperRight",
                                      GridLayoutGroup::CO_FIXED_COLUMN_COUNT,
                                      3,
                                      GridLayoutGroup::C_UPPER_RIGHT,
                                      GridLayoutGroup::A_HORIZONTAL,
                                      0,
                                      {180, 0}},
                             GridCase{"FromTheLowerLeft",
                                      GridLayoutGroup::CO_FIXED_COLUMN_COUNT,
                                      3,
                                      GridLayoutGroup::C_LOWER_LEFT,
                                      GridLayoutGroup::A_HORIZONTAL,
                                      0,
                                      {0, 110}},
                             GridCase{"ConstraintBelowOneCountsAsOne",
                                      GridLayoutGroup::CO_FIXED_COLUMN_COUNT,
                                      0,
                                      GridLayoutGroup::C_UPPER_LEFT,
                                      GridLayoutGroup::A_HORIZONTAL,
                                      2,
                                      {0, 110}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Layouts, ContentGrowsToFitItsGridAndTheCellsFollow) {
    // A list's content: stretched across the panel, hanging from its top, as tall as its rows.
    GameObject* content = Rect("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}, panel);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {90, 90};
    grid->spacing = {15, 15};
    grid->paddingTop = grid->paddingBottom = 20;
    // Just the height follows the cells. The width still comes from the anchors, which span the
    // 300 of the panel, and that width decides the number of columns.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FM_PREFERRED_SIZE;
    for (int i = 0; i < 10; ++i) Box(("Level" + std::to_string(i)).c_str(), 0, 0, 10, 10, content);
    Frame();
    // Three columns of 90 + 15 fit 300; ten cells make four rows.
    EXPECT_EQ(UIRect::Size(*content->transform()), Vector2(300, 20 + 4 * 90 + 3 * 15 + 20));
    ::Rect last = UIRect::WorldBox(*content->transform()->GetChild(9));
    // Index 9 is column 0 of row 3, and each row steps by 90 + 15 = 105 below the top padding of
    // 20.
    EXPECT_FLOAT_EQ(500 - last.YMax(), 20 + 3 * 105) << "the tenth cell opens the fourth row";

    // Nine cells need three rows, so the height falls from 445 to 340. An inactive child stays in
    // the hierarchy but takes no cell.
    content->transform()->GetChild(9)->gameObject()->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(UIRect::Size(*content->transform()).y, 20 + 3 * 90 + 2 * 15 + 20) << "shrinks with its cells";
}

// The first frame settles the place, which is kept in p. The write then moves the child 30 to the
// right, and the next pass must put it back although no setting of the group changed.
TEST_F(Layouts, APositionWrittenToAnArrangedChildDoesNotSurviveTheNextPass) {
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    Children(1);
    Frame();
    Vector3 p = items[0]->transform()->localPosition();
    items[0]->transform()->SetLocalPosition({p.x + 30, p.y, 0});
    Frame();
    EXPECT_EQ(items[0]->transform()->localPosition(), p) << "the group owns its children's places";
}

} // namespace
