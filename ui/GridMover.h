#pragma once
// Turns a scroll view whose content is a grid of equal cells into a pager that rests on one cell at a
// time. A drag moves the content along the axis of its first movement; on release the content glides to
// the nearest cell (a flick carries it a little further) and stops exactly there. Two ValueTravellers, one
// per axis, hold the position in cells and give the glide its acceleration and braking.
//
// Sits on the scroll view's own object, after the scroll view. Its drag handlers are bound in the scene to
// the scroll view's pointer events (an EventTrigger after the scroll view), so it sees the content already
// moved. The content's grid layout gives the cell pitch, and its constraint
// count is the number of rows; columns fill down their rows first.
#include <array>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class GridLayoutGroup;
class ScrollRect;
struct PointerEventData;
} // namespace engine
class ValueTraveller;

class GridMover : public engine::Component {
public:
    using GridMoved = engine::Event<engine::Vector2>;

    GridMoved callbackGridMoved;                   // the target cell (column, row) after every snap
    float VEL_DRIFT_SCALE = 0.2f;                  // seconds of flick velocity added before rounding to a cell
    float flickThreshold = 2;                      // cells per second: the limit of the measured drag velocity
    float flickScale = 2;                          // factor on the measured drag velocity
    float accel = 32;                              // the travellers' acceleration
    float decel = 1;                               // the travellers' deceleration
    std::array<engine::Ref<ValueTraveller>, 2> vt; // [0] the column, [1] the row, in cells
    engine::Vector2 movePosition;                  // the cell last asked for
    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::ScrollRect> scrollRect;
    bool dragging = false;
    int lastIndex = 0; // flat index of the cell last set by index; the one placed at wake

    void Init();
    // Moves to the cell of a flat index; false without a grid or when idx is the last index already.
    bool Set(int idx, bool instant);
    void Set(engine::Vector2 pos, bool instant);
    bool AtTarget() const;
    void ClampPosition();
    void LockInput();
    void SnapToNearest();

    // The cell (column, row) of a flat index: columns fill down their rows first.
    engine::Vector2 CellOf(int idx) const;
    int Rows() const;
    int Columns() const; // whole columns, the snap targets

    // The bindable pointer handlers.
    void BeginDrag(engine::PointerEventData& data);
    void Drag(engine::PointerEventData& data);
    void EndDrag();
    // Offered for bindings; nothing of the paging changes.
    void PointerDown(engine::PointerEventData&) {}
    void PointerUp(engine::PointerEventData&) {}

    static void RegisterType();

protected:
    void Awake() override { Init(); }
    void Update() override;

private:
    // The content's position read back as (column, row) positions; false without content or grid.
    bool ReadCells(engine::Vector2& cells) const;
    void PlaceContent(engine::Vector2 cells) const;
    engine::Vector2 Pitch() const;
    float CentreOffset() const;
};
