/*
 * Turns mouse and touch input into enter, exit, press, click, drag and scroll calls on scene
 * objects. Each frame the current system refreshes the layout geometry, then takes the mouse and
 * each tracked finger through a slot of its own. The slot carries what must outlast a frame, such
 * as the object that took the press and the one that takes the drag. Handlers are found by walking
 * up from the object hit, and the event then goes to the handlers on the object found, not further
 * up.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UILayout.h"

namespace engine {

void EventSystem::RegisterType() {
    TypeRegistry::Register<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

namespace {
std::vector<EventSystem*> gSystems; // enabled, latest last

constexpr float kDoubleClickSeconds = 0.3f;

// Null unless the component is active, enabled, a pointer handler and claims this event in its
// mask. The mask is asked for on each lookup, so a component's claims may change at run time.
PointerHandler* HandlerOf(Component* c, PointerHandler::eEvent event) {
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    auto* h = dynamic_cast<PointerHandler*>(c);
    return h && (h->HandledPointerEvents() & event) ? h : nullptr;
}

// An object counts as its own ancestor. A null obj is under nothing, so a pointer leaving for
// empty space exits each object up to the root.
bool IsSelfOrAncestor(const GameObject* maybeAncestor, const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (o == maybeAncestor) return true;
    return false;
}
} // namespace

EventSystem* EventSystem::current() { return gSystems.empty() ? nullptr : gSystems.back(); }

void EventSystem::Process() {
    if (EventSystem* es = current()) es->ProcessFrame();
}

void EventSystem::OnEnable() { gSystems.push_back(this); }

void EventSystem::OnDisable() {
    // Presses in flight end without a click; drags end.
    for (Slot& s : slots_)
        if (s.down) Release(s, true);
    for (Slot& s : slots_) s = Slot{};
    mouseSeen_ = false;
    std::erase(gSystems, this);
}

GameObject* EventSystem::FindHandler(GameObject* start, PointerHandler::eEvent event) {
    for (GameObject* o = start; o; o = o->parent())
        for (const auto& c : o->Components())
            if (HandlerOf(c.get(), event)) return o;
    return nullptr;
}

bool EventSystem::Execute(GameObject* target, PointerHandler::eEvent event, PointerEventData& data) {
    if (!target) return false;
    bool any = false;
    // By index: a handler may add components to this object.
    for (std::size_t i = 0; i < target->Components().size(); ++i) {
        // Looked up afresh for each component, so one that an earlier handler disabled is passed
        // over.
        PointerHandler* h = HandlerOf(target->Components()[i].get(), event);
        if (!h) continue;
        any = true;
        switch (event) {
        case PointerHandler::PE_ENTER: h->OnPointerEnter(data); break;
        case PointerHandler::PE_EXIT: h->OnPointerExit(data); break;
        case PointerHandler::PE_DOWN: h->OnPointerDown(data); break;
        case PointerHandler::PE_UP: h->OnPointerUp(data); break;
        case PointerHandler::PE_CLICK: h->OnPointerClick(data); break;
        case PointerHandler::PE_INITIALIZE_DRAG: h->OnInitializePotentialDrag(data); break;
        case PointerHandler::PE_BEGIN_DRAG: h->OnBeginDrag(data); break;
        case PointerHandler::PE_DRAG: h->OnDrag(data); break;
        case PointerHandler::PE_END_DRAG: h->OnEndDrag(data); break;
        case PointerHandler::PE_SCROLL: h->OnScroll(data); break;
        }
    }
    return any;
}

EventSystem::Slot* EventSystem::SlotOf(int pointerId) {
    // Pointer -1 maps to slot 0, finger 0 to slot 1 and finger 9 to slot 10; other ids get null,
    // which callers treat as no pointer.
    if (pointerId == -1) return &slots_[0];
    if (pointerId < 0 || pointerId >= kMaxTouches) return nullptr;
    return &slots_[static_cast<std::size_t>(pointerId) + 1];
}

const EventSystem::Slot* EventSystem::SlotOf(int pointerId) const {
    return const_cast<EventSystem*>(this)->SlotOf(pointerId);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Slot* s = SlotOf(pointerId);
    return s && s->present && s->data.pointerCurrentRaycast.gameObject.Get() != nullptr;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    const Slot* s = SlotOf(pointerId);
    return s && s->present ? &s->data : nullptr;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const {
    UILayout::EnsureGeometry();
    const std::vector<UILayout::CanvasRange>& canvases = UILayout::Canvases();
    // Walked backwards so that the hits of the canvas drawn last come first, which Cast relies on
    // when it takes the front one.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (auto* caster = it->canvas->GetComponent<GraphicRaycaster>(); caster && caster->isActiveAndEnabled())
            caster->Raycast(screen, out);
}

void EventSystem::Cast(PointerEventData& data) {
    hits_.clear();
    RaycastAll(data.position, hits_);
    data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
}

void EventSystem::ProcessFrame() {
    UILayout::UpdateGeometry();
    // Cleared for every slot first; pointers seen this frame set it again, and a finger slot left
    // false is cleaned up at the end.
    for (Slot& s : slots_) s.present = false;

    Slot& mouse = slots_[0];
    Vector2 mousePos = Input::MousePosition();
    // The first frame has no earlier position, so the delta is zero rather than a jump from the
    // origin.
    Vector2 mouseDelta = mouseSeen_ ? mousePos - mouse.data.position : Vector2{};
    mouseSeen_ = true;
    mouse.data.pointerId = -1;
    mouse.data.scrollDelta = {0, Input::MouseScrollDelta()};
    ProcessPointer(mouse, mousePos, mouseDelta, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false, false);
    if (mouse.data.scrollDelta.y != 0)
        if (GameObject* target =
                FindHandler(mouse.data.pointerCurrentRaycast.gameObject.Get(), PointerHandler::PE_SCROLL))
            Execute(target, PointerHandler::PE_SCROLL, mouse.data);

    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        Slot* s = SlotOf(t.fingerId);
        if (!s || s == &slots_[0]) continue;
        s->data.pointerId = t.fingerId;
        s->data.scrollDelta = {};
        ProcessPointer(*s, t.position, t.phase == TouchPhase::Began ? Vector2{} : t.deltaPosition,
                       t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended, t.phase == TouchPhase::Canceled,
                       true);
    }
    // A finger that vanished without its end (the window lost focus) ends its press without a click.
    for (std::size_t i = 1; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.present) continue;
        if (s.down) Release(s, true);
        if (s.data.pointerEnter) EnterExit(s.data, nullptr);
        s.data.pointerCurrentRaycast = {};
    }
}

// The order is cast, press, release, hover, drag. A press and release in the same frame both take
// effect, press first, so a quick tap can still click. The return after a release keeps a drag
// move from following the end of the press.
void EventSystem::ProcessPointer(Slot& slot, Vector2 position, Vector2 delta, bool pressed, bool released,
                                 bool canceled, bool touch) {
    PointerEventData& data = slot.data;
    slot.present = true;
    data.position = position;
    data.delta = delta;
    Cast(data);
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();

    if (pressed) {
        if (touch) EnterExit(data, hit);
        Press(slot);
    }
    if ((released || canceled) && slot.down) {
        Release(slot, canceled);
        if (touch) EnterExit(data, nullptr);
        return;
    }
    // The mouse hovers with or without a press, a finger only during one.
    if (!touch || slot.down) EnterExit(data, hit);
    if (slot.down) Drag(slot);
}

// Moving from a label in one button to a label in another, both under one panel, exits the first
// label and button, then enters the second button's label and the button; the panel gets neither
// event.
void EventSystem::EnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    // Exits for what the pointer left, from the old object up to the first object shared with the new one;
    // enters for what it reached, the same way.
    for (GameObject* o = old; o && !IsSelfOrAncestor(o, newEnter); o = o->parent())
        Execute(o, PointerHandler::PE_EXIT, data);
    // Set between the two passes, so exit handlers still see the object being left and enter
    // handlers see the new one.
    data.pointerEnter = newEnter;
    for (GameObject* o = newEnter; o && !IsSelfOrAncestor(o, old); o = o->parent())
        Execute(o, PointerHandler::PE_ENTER, data);
}

void EventSystem::Press(Slot& slot) {
    PointerEventData& data = slot.data;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    slot.down = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.delta = {};
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // When nothing upwards takes a press, the nearest click handler stands in, so an object that
    // handles only clicks can still be the pressed one.
    GameObject* pressed = FindHandler(hit, PointerHandler::PE_DOWN);
    if (pressed) Execute(pressed, PointerHandler::PE_DOWN, data);
    else pressed = FindHandler(hit, PointerHandler::PE_CLICK);
    float now = Time::UnscaledTime();
    if (pressed && pressed == data.pointerPress.Get() && now - data.clickTime < kDoubleClickSeconds) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    SetSelectedGameObject(pressed);

    // Looked up separately from the pressed object, so a press on a button inside a scroll view
    // can have the button as its press target and the view as its drag target.
    GameObject* drag = FindHandler(hit, PointerHandler::PE_DRAG);
    data.pointerDrag = drag;
    if (drag) Execute(drag, PointerHandler::PE_INITIALIZE_DRAG, data);
}

// Handlers get up, then click, then the end of a drag. The press state is cleared after them so
// that they can still read it.
void EventSystem::Release(Slot& slot, bool canceled) {
    PointerEventData& data = slot.data;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* pressed = data.pointerPress.Get();
    Execute(pressed, PointerHandler::PE_UP, data);
    // A click needs the pressed object to be the nearest click handler under the pointer at
    // release. The lookup goes upwards, so sliding from a button's label to its icon still counts.
    if (!canceled && pressed && data.eligibleForClick && FindHandler(hit, PointerHandler::PE_CLICK) == pressed)
        Execute(pressed, PointerHandler::PE_CLICK, data);
    if (data.dragging) Execute(data.pointerDrag.Get(), PointerHandler::PE_END_DRAG, data);
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    slot.down = false;
}

void EventSystem::Drag(Slot& slot) {
    PointerEventData& data = slot.data;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        // Squared lengths avoid a square root: with a threshold of 10, a move of 6 by 7 gives 85,
        // below 100, and waits, while 6 by 8 gives 100 and starts the drag.
        Vector2 moved = data.position - data.pressPosition;
        float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
        if (data.useDragThreshold && moved.SqrMagnitude() < threshold * threshold) return;
        Execute(drag, PointerHandler::PE_BEGIN_DRAG, data);
        data.dragging = true;
    }
    // The drag takes the pointer: the press it began on ends without a click.
    if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
        Execute(pressed, PointerHandler::PE_UP, data);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Fetched again because the handlers above receive data and may have changed pointerDrag.
    if (GameObject* d = data.pointerDrag.Get()) Execute(d, PointerHandler::PE_DRAG, data);
}

} // namespace engine
