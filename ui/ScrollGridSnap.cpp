/*
 * Turns the offset of a scroll view's grid content into page numbers and back, and moves the
 * content to a chosen page a little each frame. Init must find the grid first, because the page
 * length and page count come from it. Buttons, SetIndex and a drag's release all end in GlideTo,
 * which stores a target that Update then approaches. A drag cancels the glide and measures the
 * speed from which the release picks its page. The bullets follow the position once a glide is
 * nearly done.
 */
#include "ui/ScrollGridSnap.h"

#include <algorithm>
#include <cmath>

#include "core/Global.h"
#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"

void ScrollGridSnap::RegisterType() {
    engine::TypeRegistry::Register<ScrollGridSnap>("ScrollGridSnap")
        .Field("snapSpeed", &ScrollGridSnap::snapSpeed)
        .Field("vertical", &ScrollGridSnap::vertical)
        .Field("snap", &ScrollGridSnap::snap)
        .Field("Pagination", &ScrollGridSnap::Pagination)
        .Field("NextButton", &ScrollGridSnap::NextButton)
        .Field("PrevButton", &ScrollGridSnap::PrevButton)
        .Field("flickScale", &ScrollGridSnap::flickScale)
        .Method("NextScreen", &ScrollGridSnap::NextScreen)
        .Method("PreviousScreen", &ScrollGridSnap::PreviousScreen)
        .Method("SetIndex", &ScrollGridSnap::SetIndex);
}

using engine::Vector3;

engine::Transform* ScrollGridSnap::screensContainer() const {
    engine::GameObject* c = _screensContainer.Get();
    return c ? c->transform() : nullptr;
}

// At least 1, because Init and SetIndex divide by it.
int ScrollGridSnap::Rows() const {
    const engine::GridLayoutGroup* g = grid_.Get();
    return g ? std::max(1, g->constraintCount) : 1;
}

// The flag is set only after a grid was found, so a call that found none can be repeated, while a
// second successful call cannot add the button listeners twice.
void ScrollGridSnap::Init() {
    if (initialised) return;
    auto* scroll = GetComponent<engine::ScrollRect>();
    _scroll_rect = scroll;
    engine::GameObject* content = scroll ? scroll->content.Get() : nullptr;
    _screensContainer = content;
    auto* grid = content ? content->GetComponent<engine::GridLayoutGroup>() : nullptr;
    grid_ = grid;
    Global::Assert(grid != nullptr, "Need a grid layour group for this snapping");
    // Without a grid there are no pages: nothing is ready, and every call waits for a grid.
    if (!grid) return;
    const int counted = content->transform()->childCount() / Rows();
    _lerp = false;
    // Replaces the default of 1. Children switched off do not count, and the total bounds both
    // NextScreen and the page picked on release.
    _screens = 0;
    for (int i = 0; i < counted; ++i) _screens += content->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    cellSize = vertical ? grid->cellSize.y + grid->spacing.y : grid->cellSize.x + grid->spacing.x;
    // The glide places the content itself; the view's own glide would pull it elsewhere meanwhile.
    if (snap) scroll->inertia = false;
    initialised = true;
    // Needs cellSize from above: with a length of 0 every position would read as page 0.
    ChangeBulletsInfo(CurrentScreen());
    if (engine::GameObject* next = NextButton.Get())
        if (auto* button = next->GetComponent<engine::Button>()) {
            // The button and its listener number are kept together, since OnDestroy needs both to
            // take the listener off again.
            nextButton_ = button;
            nextListener_ = button->onClick.AddListener([this] { NextScreen(); });
        }
    if (engine::GameObject* prev = PrevButton.Get())
        if (auto* button = prev->GetComponent<engine::Button>()) {
            prevButton_ = button;
            prevListener_ = button->onClick.AddListener([this] { PreviousScreen(); });
        }
}

// The references are empty when no button was set up or when the button went first; there is then
// nothing to remove.
void ScrollGridSnap::OnDestroy() {
    if (engine::Button* next = nextButton_.Get()) next->onClick.RemoveListener(nextListener_);
    if (engine::Button* prev = prevButton_.Get()) prev->onClick.RemoveListener(prevListener_);
}

Vector3 ScrollGridSnap::ContentPosition() const {
    engine::Transform* c = screensContainer();
    if (!c || !c->rect()) return {};
    const engine::Vector2 at = c->rect()->anchoredPosition;
    // The anchored position has no z, so it is taken from the transform; SetContentPosition leaves
    // z alone.
    return {at.x, at.y, c->localPosition().z};
}

void ScrollGridSnap::SetContentPosition(Vector3 p) const {
    engine::Transform* c = screensContainer();
    if (!c || !c->rect()) return;
    engine::UIRect::SetAnchoredPosition(*c, {p.x, p.y});
}

float ScrollGridSnap::GetScrollPosition() const {
    const Vector3 p = ContentPosition();
    // Horizontal content moves left to show later pages, so x is negated: an x of -400 is a scroll
    // position of 400.
    return vertical ? p.y : -p.x;
}

float ScrollGridSnap::PositionToScreen(float pos) const {
    // A page of no length has no pages to find: page 0.
    if (cellSize == 0 || !std::isfinite(pos)) return 0;
    // Rounds to the nearest page: with a cellSize of 200, position 290 is 1.45 pages and gives 1.
    // In the default rounding mode an exact half goes to the even page, so 500 (2.5) gives 2.
    return std::nearbyint(pos / cellSize);
}

int ScrollGridSnap::CurrentScreen() const {
    // Bounded before the conversion: a content flung far away gives a far page, never an undefined int.
    return static_cast<int>(std::clamp(PositionToScreen(GetScrollPosition()), -1e6f, 1e6f));
}

// The reverse of GetScrollPosition: page 2 at a cellSize of 200 lies at x = -400. The other axis
// and z keep their present values, so a glide moves along the paging axis only.
Vector3 ScrollGridSnap::GetScreenPosition(int idx) const {
    const Vector3 p = ContentPosition();
    const float along = cellSize * static_cast<float>(idx);
    return vertical ? Vector3{p.x, along, p.z} : Vector3{-along, p.y, p.z};
}

// The page is not bounded here; callers pass one that exists. StopMovement ends the view's own
// motion, which would otherwise work against the glide.
void ScrollGridSnap::GlideTo(int screen) {
    _lerp = true;
    _lerp_target = GetScreenPosition(screen);
    if (engine::ScrollRect* scroll = _scroll_rect.Get()) scroll->StopMovement();
}

void ScrollGridSnap::Update() {
    if (!initialised || !_lerp) return;
    const Vector3 p = ContentPosition();
    // Held to 1 so that a long frame lands on the target instead of passing it: at speed 10, a
    // frame of 0.25 s would give 2.5. A frame of 0.016 s gives 0.16, so 100 units shrink to 84.
    const float t = engine::Mathf::Clamp01(snapSpeed * engine::Time::UnscaledDeltaTime());
    SetContentPosition(p + (_lerp_target - p) * t);
    // Measured from the position read back after the move. The bullets are refreshed within 10
    // units of the target, the last step included, which is how a glide from SetIndex or a drag
    // updates them.
    const float left = Vector3::Distance(ContentPosition(), _lerp_target);
    if (left < 0.005f) _lerp = false;
    if (left < 10) ChangeBulletsInfo(CurrentScreen());
    engine::FrameActivity::KeepAwake();
}

void ScrollGridSnap::NextScreen() {
    if (!initialised) return;
    // The page comes from the present position, not from the glide's target: a second press before
    // the content is half a page along aims at the same page again.
    const int current = CurrentScreen();
    if (current + 1 >= _screens) return;
    GlideTo(current + 1);
    ChangeBulletsInfo(current + 1);
}

void ScrollGridSnap::PreviousScreen() {
    if (!initialised) return;
    const int current = CurrentScreen();
    if (current < 1) return;
    GlideTo(current - 1);
    ChangeBulletsInfo(current - 1);
}

void ScrollGridSnap::SetIndex(int index) {
    if (!initialised) return;
    // With 2 rows, flat index 5 is on page 2. The index is not checked against the page count. The
    // bullets are left to Update.
    GlideTo(index == -1 ? CurrentScreen() : index / Rows());
}

// Bullets match pages by child index, so a child without a toggle still takes up a number. A page
// beyond the row turns all of them off.
void ScrollGridSnap::ChangeBulletsInfo(int currentScreen) {
    engine::GameObject* bullets = Pagination.Get();
    if (!bullets) return;
    const auto& children = bullets->transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (auto* toggle = children[i]->gameObject()->GetComponent<engine::Toggle>())
            toggle->SetIsOn(static_cast<int>(i) == currentScreen);
}

void ScrollGridSnap::OnBeginDrag(engine::PointerEventData&) {
    velocityPosition = ContentPosition();
    lastDragTime = engine::Time::UnscaledTime();
}

// The stored velocity is a distance to project, not a plain speed: 30 units in 0.02 s at a
// flickScale of 0.2 gives 300.
void ScrollGridSnap::OnDrag(engine::PointerEventData& eventData) {
    const Vector3 p = ContentPosition();
    const float now = engine::Time::UnscaledTime();
    // The begin-drag and the first drag come in the same frame: no time between them, no speed to take.
    if (now - lastDragTime > 0) velocity = (p - velocityPosition) * flickScale / (now - lastDragTime);
    velocityPosition = p;
    lastDragTime = now;
    // The finger takes over from a running glide, which would otherwise pull the content back.
    _lerp = false;
    if (_startDrag) {
        OnBeginDrag(eventData);
        _startDrag = false;
    }
}

void ScrollGridSnap::OnEndDrag(engine::PointerEventData&) {
    // Reset before the early return, so the drag counts as over even when the view does not scroll
    // along this axis.
    _startDrag = true;
    engine::ScrollRect* scroll = _scroll_rect.Get();
    if (!initialised || !scroll || !(vertical ? scroll->vertical : scroll->horizontal)) return;
    const float v = vertical ? velocity.y : velocity.x;
    const float projected = PositionToScreen(GetScrollPosition() - v);
    // Bounded as a float before the conversion, so a very fast flick cannot overflow the int. The
    // inner max keeps the upper bound at 0 when no page was counted.
    const int screen = static_cast<int>(std::clamp(projected, 0.0f, static_cast<float>(std::max(0, _screens - 1))));
    if (snap) {
        GlideTo(screen);
    } else {
        // Only the target is noted; _lerp stays false, so Update does not move the content.
        _lerp_target = GetScreenPosition(screen);
    }
}
