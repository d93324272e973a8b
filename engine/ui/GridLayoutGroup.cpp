/*
 * Turns a child count and the current rectangle into columns and rows, then uses them both to
 * report the grid's size and to place the children. Sizes and Arrange share GridSize, so they
 * agree on the line length for the same rectangle. Both then cut the counts down to the cells
 * really used, so that alignment and reported size ignore empty columns and rows.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace engine {

void GridLayoutGroup::RegisterType() {
    TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Rounds up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines, and 0 children give 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// How many cells of a step fit a length; at least 1, also for a step of zero or less.
int Fit(float length, float cell, float gap) {
    float step = cell + gap;
    if (!(step > 0)) return 1;
    // n cells have only n - 1 gaps, so one gap is added to the length before dividing: 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing
    // a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / step)));
}
} // namespace

void GridLayoutGroup::GridSize(int n, int& columns, int& rows) const {
    int fixed = std::max(1, constraintCount);
    Vector2 size = UIRect::Size(*transform());
    if (constraint == CO_FIXED_COLUMN_COUNT) {
        columns = fixed;
        rows = std::max(1, CeilDiv(n, columns));
    } else if (constraint == CO_FIXED_ROW_COUNT) {
        rows = fixed;
        columns = std::max(1, CeilDiv(n, rows));
    } else if (startAxis == A_HORIZONTAL) {
        columns = Fit(size.x - paddingLeft - paddingRight, cellSize.x, spacing.x);
        rows = std::max(1, CeilDiv(n, columns));
    } else {
        rows = Fit(size.y - paddingTop - paddingBottom, cellSize.y, spacing.y);
        columns = std::max(1, CeilDiv(n, rows));
    }
}

void GridLayoutGroup::Sizes(Vector2& min, Vector2& preferred) const {
    int n = ChildCount();
    int columns = 1, rows = 1;
    GridSize(n, columns, rows);
    // Two children in four fixed columns ask for two columns only; an empty grid still asks for
    // one cell.
    int shownColumns = std::max(1, std::min(columns, n));
    int shownRows = std::max(1, std::min(rows, CeilDiv(n, columns)));
    if (constraint == CO_FLEXIBLE) {
        // A flexible grid needs one cell's width at least and prefers a square-ish block.
        int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        min.x = paddingLeft + paddingRight + cellSize.x;
        // Five children give a side of 3, so three cells and two gaps.
        preferred.x = paddingLeft + paddingRight + cellSize.x * side + spacing.x * static_cast<float>(side - 1);
    } else {
        min.x = preferred.x = paddingLeft + paddingRight + cellSize.x * shownColumns + spacing.x * (shownColumns - 1);
    }
    // Rows come from the current rectangle, so a flexible grid filled by rows asks for a height
    // that follows its present width.
    min.y = preferred.y = paddingTop + paddingBottom + cellSize.y * shownRows + spacing.y * (shownRows - 1);
}

void GridLayoutGroup::Arrange() {
    int n = ChildCount();
    // The clamps below need an upper bound of at least 1, which no children would break.
    if (n == 0) return;
    int columns = 1, rows = 1;
    GridSize(n, columns, rows);
    int perLine = startAxis == A_HORIZONTAL ? columns : rows;
    int cellsX, cellsY;
    if (startAxis == A_HORIZONTAL) {
        cellsX = std::clamp(columns, 1, n);
        cellsY = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        cellsY = std::clamp(rows, 1, n);
        cellsX = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    Vector2 size = UIRect::Size(*transform());
    Vector2 required{cellSize.x * cellsX + spacing.x * (cellsX - 1), cellSize.y * cellsY + spacing.y * (cellsY - 1)};
    Vector2 align = AlignmentFraction();
    // The space left over is shared out by the alignment. It is negative when the cells overflow,
    // so a centred grid then spills over on both sides.
    float startX = paddingLeft + (size.x - paddingLeft - paddingRight - required.x) * align.x;
    float startY = paddingTop + (size.y - paddingTop - paddingBottom - required.y) * align.y;
    bool fromRight = startCorner == C_UPPER_RIGHT || startCorner == C_LOWER_RIGHT;
    bool fromBottom = startCorner == C_LOWER_LEFT || startCorner == C_LOWER_RIGHT;
    int i = 0;
    ForChildren([&](Transform& child) {
        // With 3 per line, child 5 lands at x 2, y 1 when filling rows; from a right corner x is
        // mirrored to 0.
        int x = startAxis == A_HORIZONTAL ? i % perLine : i / perLine;
        int y = startAxis == A_HORIZONTAL ? i / perLine : i % perLine;
        if (fromRight) x = cellsX - 1 - x;
        if (fromBottom) y = cellsY - 1 - y;
        SetChild(child, startX + (cellSize.x + spacing.x) * x, startY + (cellSize.y + spacing.y) * y, cellSize);
        ++i;
    });
}

} // namespace engine
