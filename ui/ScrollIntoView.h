#pragma once
// Scrolls a vertical scroll view so that an element of its content lies inside the visible band (the
// viewport less a margin at the top and bottom), smoothly over several frames or at once. The request
// waits 0.1 s of scaled time first, so that a list built in the same frame has been laid out.
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class ScrollRect;
class Transform;
} // namespace engine

class ScrollIntoView : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    bool smoothScroll = true;
    float scrollLerp = 0.1f;        // share of the remaining distance covered per frame when near (0..1)
    float borderFrac = 0;           // margin at each end of the band, as a share of the viewport's height
    float snapIfThisFar = 0.2f;     // farther than this (normalised) the smooth scroll moves exactly this much a frame
    engine::Vector2 targetPosition; // normalised scroll position to reach; x is always 0
    engine::Ref<engine::GameObject> localTargetElement; // its transform is a UI rectangle in the content

    // A request within the 0.1 s wait replaces the element: both waits then act on the newer one.
    void ScrollToTarget(engine::Transform* targetElement);

    // The vertical normalised position that brings an element at depth (units below the content's top) into
    // the band, or current when it is already inside. False when the content cannot scroll (no taller
    // than the viewport).
    static bool TargetFor(float contentHeight, float viewportHeight, float borderFrac, float depth, float current,
                          float& target);

    static void RegisterType();

private:
    void ScrollFinal();
    engine::Routine SmoothScrollCR();
};
