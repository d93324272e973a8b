#pragma once
// Lays its children out in cells of one size, row by row (or column by column) from a start corner. The
// number of columns (or rows) is fixed by the constraint, or as many as fit the rectangle.
#include "engine/base/EnumLast.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum eCorner {
        C_UPPER_LEFT,
        C_UPPER_RIGHT,
        C_LOWER_LEFT,
        C_LOWER_RIGHT
    };
    enum eAxis {
        A_HORIZONTAL,
        A_VERTICAL
    };
    enum eConstraint {
        CO_FLEXIBLE,
        CO_FIXED_COLUMN_COUNT,
        CO_FIXED_ROW_COUNT
    };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    eCorner startCorner = C_UPPER_LEFT;
    eAxis startAxis = A_HORIZONTAL; // fill rows first
    eConstraint constraint = CO_FLEXIBLE;
    int constraintCount = 2; // columns or rows when fixed; below 1 counts as 1

    // Columns and rows for n children in the current rectangle (at least 1 each).
    void GridSize(int n, int& columns, int& rows) const;

    void Arrange() override;
    void Sizes(Vector2& min, Vector2& preferred) const override;

    static void RegisterType();
};

template <> struct EnumLast<GridLayoutGroup::eCorner> { static constexpr auto value = GridLayoutGroup::C_LOWER_RIGHT; };
template <> struct EnumLast<GridLayoutGroup::eAxis> { static constexpr auto value = GridLayoutGroup::A_VERTICAL; };
template <> struct EnumLast<GridLayoutGroup::eConstraint> {
    static constexpr auto value = GridLayoutGroup::CO_FIXED_ROW_COUNT;
};

} // namespace engine
