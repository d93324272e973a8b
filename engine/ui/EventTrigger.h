#pragma once
// Hands the pointer events its object takes to call lists bound in data: a press, a release, and a drag's
// beginning, moves and end. Calls marked "dynamic" whose method takes a pointer event get the event:
//
//   {"type": "EventTrigger", "onBeginDrag": [{"target": "Pager", "type": "GridMover", "method": "BeginDrag",
//                                             "dynamic": true}]}
//
// It claims only the events it has calls for, so an empty list leaves that event to the objects above.
#include "engine/scene/CallList.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class EventTrigger : public Component, public PointerHandler {
public:
    CallList onPointerDown;
    CallList onPointerUp;
    CallList onBeginDrag;
    CallList onDrag;
    CallList onEndDrag;

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(PointerEventData& data) override { onPointerDown.Invoke(data); }
    void OnPointerUp(PointerEventData& data) override { onPointerUp.Invoke(data); }
    void OnBeginDrag(PointerEventData& data) override { onBeginDrag.Invoke(data); }
    void OnDrag(PointerEventData& data) override { onDrag.Invoke(data); }
    void OnEndDrag(PointerEventData& data) override { onEndDrag.Invoke(data); }

    static void RegisterType();
};

} // namespace engine
