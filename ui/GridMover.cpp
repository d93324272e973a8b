/*
 * Position is kept in cells by two travellers, and Update writes their values to the content as an
 * anchored position. During a drag the flow reverses: the scroll view moves the content, and Drag
 * reads the position back into the travellers and measures a speed. EndDrag hands over to
 * SnapToNearest, which picks a cell, sets it as the travellers' target and reports it. Init has to
 * have found the grid and created the travellers before any of this works.
 */
#include "ui/GridMover.h"

#include <algorithm>
#include <cmath>

#include "core/Global.h"
#include "core/ValueTraveller.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRect.h"
#include "ui/ScreenManager.h"

void GridMover::RegisterType() {
    engine::TypeRegistry::Register<GridMover>("GridMover")
        .Field("VEL_DRIFT_SCALE", &GridMover::VEL_DRIFT_SCALE)
        .Field("flickThreshold", &GridMover::flickThreshold)
        .Field("flickScale", &GridMover::flickScale)
        .Field("accel", &GridMover::accel)
        .Field("decel", &GridMover::decel)
        .Field("lastIndex", &GridMover::lastIndex)
        .Method("SnapToNearest", &GridMover::SnapToNearest)
        .Method("ClampPosition", &GridMover::ClampPosition)
        .Method("LockInput", &GridMover::LockInput)
        .Method("BeginDrag", &GridMover::BeginDrag)
        .Method("Drag", &GridMover::Drag)
        .Method("EndDrag", &GridMover::EndDrag)
        .Method("PointerDown", &GridMover::PointerDown)
        .Method("PointerUp", &GridMover::PointerUp);
}

using engine::Vector2;

namespace {
// To the nearest whole number, an exact half to the even one; limited to lo..hi (hi below lo gives lo).
int RoundToCell(float position, int lo, int hi) {
    // NaN would pass through the clamp, so it is caught first; the bound of a million keeps the
    // conversion to int defined.
    if (!std::isfinite(position)) return lo;
    const float rounded = std::nearbyint(std::clamp(position, -1e6f, 1e6f));
    return std::clamp(static_cast<int>(rounded), lo, std::max(lo, hi));
}
} // namespace

void GridMover::Init() {
    // Once: a second call finds its travellers and only places the content again.
    for (auto& slot : vt) {
        if (slot) continue;
        auto* t = gameObject()->AddComponent<ValueTraveller>();
        t->acceleration = accel;
        t->deceleration = decel;
        slot = t;
    }
    auto* scroll = GetComponent<engine::ScrollRect>();
    scrollRect = scroll;
    engine::GameObject* content = scroll ? scroll->content.Get() : nullptr;
    grid = content ? content->GetComponent<engine::GridLayoutGroup>() : nullptr;
    Global::Assert(grid.Get() != nullptr, "Contents of ScrollRect must have a grid");
    // The travellers own the content between drags: the view's own glide and spring-back would fight them.
    if (scroll) {
        scroll->inertia = false;
        scroll->movementType = engine::ScrollRect::MT_UNRESTRICTED;
    }
    // The travellers must exist by now, because the Set for positions calls Init when the first
    // one is missing.
    Set(lastIndex, true);
}

int GridMover::Rows() const {
    const engine::GridLayoutGroup* g = grid.Get();
    return g ? std::max(1, g->constraintCount) : 1;
}

int GridMover::Columns() const {
    const engine::GridLayoutGroup* g = grid.Get();
    // The integer division drops an unfinished column: 11 children in 4 rows count as 2 columns.
    return g ? g->transform()->childCount() / Rows() : 0;
}

Vector2 GridMover::CellOf(int idx) const {
    const int rows = Rows();
    // With 3 rows, index 7 is column 2, row 1.
    return {static_cast<float>(idx / rows), static_cast<float>(idx % rows)};
}

bool GridMover::Set(int idx, bool instant) {
    // Without a grid there are no cells to move to, so the index is only remembered, and a later
    // Init can place it.
    if (!grid) {
        lastIndex = idx;
        return false;
    }
    Set(CellOf(idx), instant);
    // Compared before lastIndex is overwritten. The move has been requested either way, so false
    // does not mean that nothing was set.
    const bool changed = idx != lastIndex;
    lastIndex = idx;
    return changed;
}

void GridMover::Set(Vector2 pos, bool instant) {
    movePosition = pos;
    if (!vt[0]) Init(); // its own placement at lastIndex replaces movePosition
    ValueTraveller* column = vt[0].Get();
    ValueTraveller* row = vt[1].Get();
    if (!column || !row) return;
    if (instant) {
        column->SetValue(movePosition.x, true);
        row->SetValue(movePosition.y, true);
    } else {
        column->SetTargetValue(movePosition.x);
        row->SetTargetValue(movePosition.y);
    }
    // This also lifts the lock that LockInput placed by disabling the scroll view.
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(true);
}

bool GridMover::AtTarget() const {
    for (const auto& ref : vt) {
        const ValueTraveller* t = ref.Get();
        // Arrival means within a thousandth of a cell on both axes; written as a negation, the
        // test treats NaN as not arrived.
        if (!t || !(std::fabs(t->value - t->targetValue) < 0.001f)) return false;
    }
    return !dragging;
}

void GridMover::ClampPosition() {
    // Jumps to the target, not to the nearest cell, and drops any fraction toward zero: a target
    // of 2.7 gives 2.
    for (const auto& ref : vt)
        if (ValueTraveller* t = ref.Get()) t->SetValue(std::trunc(t->targetValue), true);
}

void GridMover::LockInput() {
    // Finishes any glide at once by moving each value onto its target, then stops the scroll view
    // until the next Set enables it.
    for (const auto& ref : vt)
        if (ValueTraveller* t = ref.Get()) t->value = t->targetValue;
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(false);
}

Vector2 GridMover::Pitch() const {
    const engine::GridLayoutGroup* g = grid.Get();
    return g ? g->cellSize + g->spacing : Vector2{};
}

float GridMover::CentreOffset() const {
    const engine::GridLayoutGroup* g = grid.Get();
    if (!g) return 0;
    // The column that sits at the content's middle, counted from 0: 12 children in 3 rows make 4
    // columns and give 1.5. Unlike Columns(), an unfinished column counts here as a fraction.
    return static_cast<float>(g->transform()->childCount()) / static_cast<float>(Rows()) * 0.5f - 0.5f;
}

bool GridMover::ReadCells(Vector2& cells) const {
    const engine::GridLayoutGroup* g = grid.Get();
    if (!g || !g->transform()->rect()) return false;
    const Vector2 at = g->transform()->rect()->anchoredPosition;
    const Vector2 pitch = Pitch();
    // A pitch of 0 has no cells along that axis: it stays at 0.
    cells.x = pitch.x != 0 ? CentreOffset() - at.x / pitch.x : 0;
    // The exact inverse of PlaceContent, so the two must change together. Row 1 is the one at an
    // anchored y of 0.
    cells.y = pitch.y != 0 ? at.y / pitch.y + 1 : 0;
    return true;
}

void GridMover::PlaceContent(Vector2 cells) const {
    engine::GridLayoutGroup* g = grid.Get();
    if (!g || !g->transform()->rect()) return;
    const Vector2 pitch = Pitch();
    // With 4 columns and a pitch of 100, column 0 puts the content at x 150 and column 3 at -150:
    // a higher column moves the content left.
    engine::UIRect::SetAnchoredPosition(*g->transform(),
                                        {(CentreOffset() - cells.x) * pitch.x, (cells.y - 1) * pitch.y});
}

void GridMover::Update() {
    const ValueTraveller* column = vt[0].Get();
    const ValueTraveller* row = vt[1].Get();
    // While a drag runs the scroll view moves the content, and writing the travellers' values here
    // would compete with it.
    if (dragging || !column || !row) return;
    PlaceContent({column->value, row->value});
}

void GridMover::BeginDrag(engine::PointerEventData& data) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!isActiveAndEnabled() || dragging || !scroll || ScreenManager::IsCurrentScreenAnimating()) return;
    // Equal movement on both axes counts as vertical. The choice is stored in the scroll view's
    // own flags, which hold it to one axis and tell Drag which traveller gets the speed.
    const bool horizontal = std::fabs(data.delta.x) > std::fabs(data.delta.y);
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    dragging = true;
    // Switched off while Drag sets their values directly; EndDrag switches them on again for the
    // glide.
    for (const auto& ref : vt)
        if (ValueTraveller* t = ref.Get()) t->SetEnabled(false);
}

void GridMover::Drag(engine::PointerEventData&) {
    if (!isActiveAndEnabled() || !dragging) return;
    // A screen animation that starts in the middle of a drag ends it, and the content snaps from
    // where it is.
    if (ScreenManager::IsCurrentScreenAnimating()) {
        EndDrag();
        return;
    }
    ValueTraveller* column = vt[0].Get();
    ValueTraveller* row = vt[1].Get();
    engine::ScrollRect* scroll = scrollRect.Get();
    Vector2 cells;
    if (!column || !row || !scroll || !ReadCells(cells)) return;
    // Taken before the values are overwritten, since the distance moved is the difference between
    // the two.
    const Vector2 old{column->value, row->value};
    column->SetValue(cells.x, true);
    row->SetValue(cells.y, true);
    // The begin-drag and the first drag come in one frame, and a paused clock has no frame time: with no
    // interval there is no speed to measure.
    const float dt = engine::Time::DeltaTime();
    if (!(dt > 0)) return;
    const bool horizontal = scroll->horizontal;
    ValueTraveller* dragged = horizontal ? column : row;
    const float moved = horizontal ? cells.x - old.x : cells.y - old.y;
    // The absolute value keeps the clamp's lower bound below its upper one even for a negative
    // threshold.
    const float limit = std::fabs(flickThreshold);
    // With a scale of 2 and a limit of 2, moving 0.01 cells in 0.02 seconds gives 1 cell per
    // second, and 0.1 cells would give 10 but is held to 2.
    const float v = std::clamp(moved * flickScale / dt, -limit, limit);
    // Goes halfway to the new measurement, which evens out jerky frames: from rest, two readings
    // of 2 give 1 and then 1.5.
    dragged->vel = dragged->vel + (v - dragged->vel) * 0.5;
}

void GridMover::EndDrag() {
    if (!isActiveAndEnabled() || !dragging) return;
    // Cleared before the snap so that Update places the content again and AtTarget can become
    // true.
    dragging = false;
    for (const auto& ref : vt)
        if (ValueTraveller* t = ref.Get()) t->SetEnabled(true);
    SnapToNearest();
}

void GridMover::SnapToNearest() {
    ValueTraveller* column = vt[0].Get();
    ValueTraveller* row = vt[1].Get();
    Vector2 cells;
    if (!isActiveAndEnabled() || !column || !row || !ReadCells(cells)) return;
    // The position is read from the content again, so the glide starts exactly where the drag left
    // it.
    column->SetValue(cells.x, false);
    row->SetValue(cells.y, false);
    // Released at column 1.4 with a speed of 2 and a drift scale of 0.2, the position counts as
    // 1.8 and goes to column 2; without speed it returns to 1. The limits keep the target on a
    // whole existing column and row.
    const Vector2 target{
        static_cast<float>(RoundToCell(cells.x + VEL_DRIFT_SCALE * static_cast<float>(column->vel), 0, Columns() - 1)),
        static_cast<float>(RoundToCell(cells.y + VEL_DRIFT_SCALE * static_cast<float>(row->vel), 0, Rows() - 1))};
    // This overload leaves lastIndex alone, so after a drag it still names the cell last set by
    // index.
    Set(target, false);
    // Listeners are told when the glide begins, not when it ends, and also when the content
    // returns to the cell it came from.
    callbackGridMoved.Invoke(target);
}
