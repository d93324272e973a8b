/*
 * Spreads page positions evenly over the normalised range 0 to 1 and, after a drag, eases the view
 * to one of them. Start builds the table of pages, the first drag event notes the page the drag
 * began on, and DragEnd picks the page to rest on. DragEnd only sets a target and a flag for each
 * axis; Update does the moving and clears the flag on arrival. A new drag clears both flags.
 */
#include "ui/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"

void ScrollRectSnap::RegisterType() {
    engine::TypeRegistry::Register<ScrollRectSnap>("ScrollRectSnap")
        .Field("screens", &ScrollRectSnap::screens)
        .Field("snapSpeed", &ScrollRectSnap::snapSpeed)
        .Field("inertiaCutoffMagnitude", &ScrollRectSnap::inertiaCutoffMagnitude)
        .Field("snapInH", &ScrollRectSnap::snapInH)
        .Field("snapInV", &ScrollRectSnap::snapInV);
}

void ScrollRectSnap::Start() {
    auto* view = GetComponent<engine::ScrollRect>();
    scroll = view;
    if (view) view->inertia = true;
    // One page would make the step below divide by 0. The table stays empty, and DragEnd takes
    // that as nothing to snap to.
    if (screens < 2) return;
    points.assign(static_cast<std::size_t>(screens), 0.0f);
    // The first page lies at 0 and the last at 1, so there is one gap fewer than pages: 5 pages
    // give a step of 0.25 and points 0, 0.25, 0.5, 0.75 and 1.
    stepSize = 1.0f / static_cast<float>(screens - 1);
    for (int i = 0; i < screens; ++i) points[static_cast<std::size_t>(i)] = stepSize * static_cast<float>(i);
}

void ScrollRectSnap::Update() {
    engine::ScrollRect* view = scroll.Get();
    if (!view || !(LerpH || LerpV)) return;
    // Scaled time: while the game's clock stands still t is 0 and the glide waits. The clamp keeps
    // a long frame from overshooting.
    const float t = engine::Mathf::Clamp01(snapSpeed * engine::Time::DeltaTime());
    // Setting the position stops the view's own glide each frame, so the two never pull apart.
    // A glide also ends when the position no longer moves: near 0 the float steps can stall short of
    // "approximately equal", which would keep the frames awake for good.
    if (LerpH) {
        const float pos = view->horizontalNormalizedPosition();
        view->SetHorizontalNormalizedPosition(pos + (targetH - pos) * t);
        const float now = view->horizontalNormalizedPosition();
        // The test for t above 0 matters: in a frame without scaled time the position does not
        // move either, and the glide must not be taken for finished.
        if (engine::Mathf::Approximately(now, targetH) || (now == pos && t > 0)) LerpH = false;
    }
    if (LerpV) {
        const float pos = view->verticalNormalizedPosition();
        view->SetVerticalNormalizedPosition(pos + (targetV - pos) * t);
        const float now = view->verticalNormalizedPosition();
        if (engine::Mathf::Approximately(now, targetV) || (now == pos && t > 0)) LerpV = false;
    }
    engine::FrameActivity::KeepAwake();
}

int ScrollRectSnap::FindNearest(float f, const std::vector<float>& array) {
    int nearest = 0;
    // Starts at infinity so that the first finite distance is accepted. With points 0.25 apart,
    // 0.6 is 0.1 from 0.5 and 0.15 from 0.75, so index 2 wins.
    float distance = INFINITY;
    for (std::size_t i = 0; i < array.size(); ++i) {
        const float d = std::fabs(array[i] - f);
        if (d < distance) {
            distance = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollRectSnap::OnDrag() {
    engine::ScrollRect* view = scroll.Get();
    // Only the first event of a drag records the page; later ones would let the start page follow
    // the finger, and DragEnd could not tell whether the page had changed.
    if (dragInit && view) {
        dragStartNearest = FindNearest(view->horizontalNormalizedPosition(), points);
        dragInit = false;
    }
    LerpH = false;
    LerpV = false;
}

void ScrollRectSnap::DragEnd() {
    engine::ScrollRect* view = scroll.Get();
    // Set before the early return, so that the next drag records its own start page.
    dragInit = true;
    // Fewer than two pages have nothing to snap between.
    if (!view || points.size() < 2) return;
    const engine::Vector2 position = view->normalizedPosition();
    int page = FindNearest(position.x, points);
    const engine::Vector2 velocity = view->velocity();
    // A drag that already reached another page is left there; the flick adds a page only when the
    // nearest one is still the starting one.
    if (page == dragStartNearest && velocity.Magnitude() > inertiaCutoffMagnitude) {
        // A back flick must be faster than 1 to count, a forward one only below 0.
        if (velocity.x < 0) page = dragStartNearest + 1;
        else if (velocity.x > 1) page = dragStartNearest - 1;
        // A flick past either end stays on the end page: with 5 pages, going forward from 4 gives
        // 5, which is held to 4.
        page = std::clamp(page, 0, static_cast<int>(points.size()) - 1);
    }
    const float target = points[static_cast<std::size_t>(page)];
    // At or beyond either end of the range no glide starts on this axis.
    if (view->horizontal && snapInH && position.x > 0 && position.x < 1) {
        targetH = target;
        LerpH = true;
    }
    if (view->vertical && snapInV && position.y > 0 && position.y < 1) {
        targetV = target;
        LerpV = true;
    }
}
