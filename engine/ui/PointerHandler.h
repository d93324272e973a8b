#pragma once
// Implemented by components that take pointer events. The event system delivers an event to the nearest
// object, from the one hit upwards, that has an active, enabled component handling it, and there to every
// such component in their order on the object.
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    enum eEvent : unsigned {
        PE_ENTER = 1u << 0,
        PE_EXIT = 1u << 1,
        PE_DOWN = 1u << 2,
        PE_UP = 1u << 3,
        PE_CLICK = 1u << 4,
        PE_INITIALIZE_DRAG = 1u << 5, // on press, to the drag handler; may clear useDragThreshold
        PE_BEGIN_DRAG = 1u << 6,
        PE_DRAG = 1u << 7,
        PE_END_DRAG = 1u << 8,
        PE_SCROLL = 1u << 9,
    };

    virtual ~PointerHandler() = default;

    // The events this component takes, as a mask of eEvent.
    virtual unsigned HandledPointerEvents() const = 0;

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
};

} // namespace engine
