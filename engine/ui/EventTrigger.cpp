/*
 * Exposes the call lists to data and claims exactly those pointer events whose list has calls. The
 * mask is built anew on each query, so filling or emptying a list at run time can change which
 * object the next event lookup finds.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

void EventTrigger::RegisterType() {
    TypeRegistry::Register<EventTrigger>("EventTrigger")
        .Field("onPointerDown", &EventTrigger::onPointerDown)
        .Field("onPointerUp", &EventTrigger::onPointerUp)
        .Field("onBeginDrag", &EventTrigger::onBeginDrag)
        .Field("onDrag", &EventTrigger::onDrag)
        .Field("onEndDrag", &EventTrigger::onEndDrag);
}

unsigned EventTrigger::HandledPointerEvents() const {
    unsigned events = 0;
    if (!onPointerDown.Empty()) events |= PE_DOWN;
    if (!onPointerUp.Empty()) events |= PE_UP;
    if (!onBeginDrag.Empty()) events |= PE_BEGIN_DRAG;
    if (!onDrag.Empty()) events |= PE_DRAG;
    if (!onEndDrag.Empty()) events |= PE_END_DRAG;
    return events;
}

} // namespace engine
