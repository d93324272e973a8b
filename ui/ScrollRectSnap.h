#pragma once
// Makes a scroll view come to rest on one of a number of evenly spaced pages of its normalised position
// once the finger lets go, and turns a fast flick that stays on its page into a one-page move. Sits on
// the scroll view's own object, after the scroll view, and takes the same drags.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class ScrollRect;
}

class ScrollRectSnap : public engine::Component, public engine::PointerHandler {
public:
    std::vector<float> points;        // normalised position of each page
    int screens = 1;                  // pages; snapping needs 2 or more
    float snapSpeed = 0;              // share of the remaining distance per second
    float inertiaCutoffMagnitude = 0; // view speed above which a flick that stays on its page moves one
    float stepSize = 0;               // between two pages
    engine::Ref<engine::ScrollRect> scroll;
    bool LerpH = false;
    float targetH = 0;
    bool snapInH = true;
    bool LerpV = false;
    float targetV = 0;
    bool snapInV = true;
    bool dragInit = true;     // the next drag event is the first of a drag
    int dragStartNearest = 0; // the page nearest to where the drag started

    void OnDrag();
    void DragEnd();
    // The index of the entry closest to f, the first on ties; 0 for an empty array.
    static int FindNearest(float f, const std::vector<float>& array);

    unsigned HandledPointerEvents() const override { return PE_DRAG | PE_END_DRAG; }
    void OnDrag(engine::PointerEventData&) override { OnDrag(); }
    void OnEndDrag(engine::PointerEventData&) override { DragEnd(); }

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
};
