#pragma once
// Pages a scroll view whose content is a grid, one cell a page along one axis: on release it projects
// the finger's last speed to pick a page and glides there (on the clock, so also while the game is
// paused), and it can drive next and previous buttons and a row of bullets, one toggle a page. Pages
// count from 0, where the content's position along the axis is 0. Sits on the scroll view's own object,
// after the scroll view, and takes the same drags.
#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class ScrollRect;
class Transform;
} // namespace engine

class ScrollGridSnap : public engine::Component, public engine::PointerHandler {
public:
    float snapSpeed = 10; // share of the remaining distance per second
    int _screens = 1;     // counted by Init
    engine::Ref<engine::ScrollRect> _scroll_rect;
    engine::Vector3 _lerp_target;
    bool _lerp = false;
    float cellSize = 0; // one page along the axis: cell size plus spacing
    bool vertical = false;
    bool snap = true;                           // glide to a page when a drag ends
    engine::Ref<engine::GameObject> Pagination; // optional: each child's toggle is a page's bullet
    engine::Ref<engine::GameObject> NextButton; // optional
    engine::Ref<engine::GameObject> PrevButton; // optional
    bool _startDrag = true;                     // no drag in progress
    bool initialised = false;
    engine::Vector3 velocity; // the finger's last speed, times flickScale
    float flickScale = 0.2f;
    engine::Vector3 velocityPosition;
    float lastDragTime = 0; // unscaled

    engine::Transform* screensContainer() const;

    // Prepares the component once; Start calls it. Every other call waits for it.
    void Init();
    int CurrentScreen() const;
    float GetScrollPosition() const;
    float PositionToScreen(float pos) const;
    engine::Vector3 GetScreenPosition(int idx) const;
    void NextScreen();
    void PreviousScreen();
    // A flat index of the grid's children, or -1 for the current page.
    void SetIndex(int index);
    void ChangeBulletsInfo(int currentScreen);
    bool Dragging() const { return !_startDrag; }
    bool Moving() const { return _startDrag && !_lerp; }

    unsigned HandledPointerEvents() const override { return PE_BEGIN_DRAG | PE_DRAG | PE_END_DRAG; }
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    static void RegisterType();

protected:
    void Start() override { Init(); }
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector3 ContentPosition() const;
    void SetContentPosition(engine::Vector3 p) const;
    void GlideTo(int screen);
    int Rows() const;

    engine::Ref<engine::GameObject> _screensContainer; // the scroll view's content
    engine::Ref<engine::GridLayoutGroup> grid_;
    // The buttons' listeners call this component: removed when it goes, so a later click finds nothing.
    engine::Ref<engine::Button> nextButton_, prevButton_;
    int nextListener_ = 0, prevListener_ = 0;
};
