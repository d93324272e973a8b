/*
 * Brings one element of a scroll view's content into the visible band by changing the vertical
 * normalised position. ScrollToTarget stores the element and waits; ScrollFinal then measures the
 * layout and asks TargetFor for the position. The result is applied at once or handed to
 * SmoothScrollCR through targetPosition, which the routine reads again each frame.
 */
#include "ui/ScrollIntoView.h"

#include <algorithm>
#include <cmath>

#include "core/Global.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRect.h"

void ScrollIntoView::RegisterType() {
    engine::TypeRegistry::Register<ScrollIntoView>("ScrollIntoView")
        .Field("scrollRect", &ScrollIntoView::scrollRect)
        .Field("smoothScroll", &ScrollIntoView::smoothScroll)
        .Field("scrollLerp", &ScrollIntoView::scrollLerp)
        .Field("borderFrac", &ScrollIntoView::borderFrac)
        .Field("snapIfThisFar", &ScrollIntoView::snapIfThisFar);
}

namespace {
constexpr float kRequestDelay = 0.1f;  // scaled seconds
constexpr float kCloseEnough = 0.001f; // normalised
} // namespace

void ScrollIntoView::ScrollToTarget(engine::Transform* targetElement) {
    // A null target clears the element, so a request still waiting finds nothing to scroll to.
    localTargetElement = targetElement ? targetElement->gameObject() : nullptr;
    engine::Invoke(
        this,
        [self = engine::Ref<ScrollIntoView>(this)] {
            if (ScrollIntoView* scroll = self.Get()) scroll->ScrollFinal();
        },
        kRequestDelay);
}

bool ScrollIntoView::TargetFor(float contentHeight, float viewportHeight, float borderFrac, float depth, float current,
                               float& target) {
    const float range = contentHeight - viewportHeight;
    // No range to scroll through: the element is as much in view as it can be (and the step would divide by 0).
    if (!(range > 0)) return false;
    const float border = viewportHeight * borderFrac;
    // Normalised position 1 is the top of the content, so the offset is the depth of the
    // viewport's upper edge: 0 at position 1, the full range at position 0.
    const float offset = range * (1 - current);
    float edge;
    if (depth < offset + border) edge = offset + border;
    else if (depth > offset + viewportHeight - border) edge = offset + viewportHeight - border;
    else {
        target = current;
        return true;
    }
    // Moves just far enough to put the element on the nearer edge of the band. Content 1000,
    // viewport 400, border share 0.1, current 1: the band is 40 to 360. Depth 500 is 140 past it,
    // so the target is 1 - 140 / 600, about 0.767. The clamp covers elements near the content's
    // ends, which cannot reach the band's edge.
    target = std::clamp(current - (depth - edge) / range, 0.0f, 1.0f);
    return true;
}

void ScrollIntoView::ScrollFinal() {
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::GameObject* element = localTargetElement.Get();
    engine::GameObject* content = scroll ? scroll->content.Get() : nullptr;
    const engine::RectData* rect = element ? element->transform()->rect() : nullptr;
    if (!content || !rect) return;
    engine::GameObject* viewportObject = scroll->viewport.Get();
    // Without a viewport of its own, the scroll view's rectangle serves as the visible area.
    const engine::Transform& viewport = viewportObject ? *viewportObject->transform() : *scroll->transform();

    const float current = scroll->verticalNormalizedPosition();
    float target = current;
    // The element's anchored position measures its depth below the content's top; the band's border keeps
    // the rest of it in view (the level list's border is wider than half a button).
    if (!TargetFor(engine::UIRect::Size(*content->transform()).y, engine::UIRect::Size(viewport).y, borderFrac,
                   -rect->anchoredPosition.y, current, target) ||
        target == current)
        return;
    targetPosition = {0, target};
    Global::DebugLog("target norm scroll: " + std::to_string(target));
    if (smoothScroll) engine::StartRoutine(this, SmoothScrollCR());
    else scroll->SetNormalizedPosition(targetPosition);
}

// Far away it moves in fixed steps, near the target by a share of what is left. With the defaults,
// going from 1 to 0.5 passes 0.8 and 0.6, then 0.59, and slows down from there until it is within
// kCloseEnough.
engine::Routine ScrollIntoView::SmoothScrollCR() {
    for (;;) {
        engine::ScrollRect* scroll = scrollRect.Get();
        // Looked up again each frame, because the view can be destroyed between two frames.
        if (!scroll) co_return;
        engine::Vector2 position = scroll->normalizedPosition();
        const float distance = std::fabs(position.y - targetPosition.y);
        if (distance <= kCloseEnough) co_return;
        if (distance > snapIfThisFar) {
            position.y += position.y < targetPosition.y ? snapIfThisFar : -snapIfThisFar;
        } else {
            // A share above 1 would overshoot the target.
            const float lerp = std::clamp(scrollLerp, 0.0f, 1.0f);
            position.x += (targetPosition.x - position.x) * lerp;
            position.y += (targetPosition.y - position.y) * lerp;
        }
        scroll->SetNormalizedPosition(position);
        co_await engine::WaitFrames(1);
    }
}
