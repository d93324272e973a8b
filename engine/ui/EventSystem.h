#pragma once
// Turns this frame's touches and mouse into pointer events on the UI: it casts each pointer into the
// frame's layout, tracks what each is over, and delivers enter, exit, down, up, click, drag and scroll to
// PointerHandler components. A drag that begins (past pixelDragThreshold) on a handler other than the one
// that took the press ends that press without a click, so dragging a scroll view never clicks a button
// in it. Process() is phase 3 of the frame; the scene places one EventSystem, the latest enabled is current.
#include <array>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

class EventSystem : public Component {
public:
    static constexpr int kMaxTouches = 10; // finger ids 0..9; later fingers are not UI pointers

    int pixelDragThreshold = 10; // screen pixels a press must move before it drags

    static EventSystem* current();
    // Phase 3: lays the UI out, casts every pointer and delivers its events. Nothing without a current system.
    static void Process();

    // Whether the pointer (a finger id, or -1 for the mouse) is over a ray-cast target this frame; right from
    // the frame of its press, and in the frame of its release.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Ray-cast targets under a screen point, topmost first, over every canvas that has a GraphicRaycaster.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const;
    // A pointer's state this frame; null for a finger that is not on the screen.
    const PointerEventData* GetPointer(int pointerId) const;

    // What the last press selected: the object that took it, or none after a press on nothing.
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* obj) { selected_ = obj; }

    // The nearest object from start upwards with an active, enabled handler of event; null when none.
    static GameObject* FindHandler(GameObject* start, PointerHandler::eEvent event);
    // Delivers event to every such handler on target itself; false when it has none.
    static bool Execute(GameObject* target, PointerHandler::eEvent event, PointerEventData& data);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slot {
        PointerEventData data;
        bool present = false; // seen this frame
        bool down = false;
    };

    void ProcessFrame();
    void ProcessPointer(Slot& slot, Vector2 position, Vector2 delta, bool pressed, bool released, bool canceled,
                        bool touch);
    void Cast(PointerEventData& data);
    void EnterExit(PointerEventData& data, GameObject* newEnter);
    void Press(Slot& slot);
    void Release(Slot& slot, bool canceled);
    void Drag(Slot& slot);
    Slot* SlotOf(int pointerId);
    const Slot* SlotOf(int pointerId) const;

    std::array<Slot, kMaxTouches + 1> slots_; // [0] the mouse, [1 + id] finger id
    bool mouseSeen_ = false;
    Ref<GameObject> selected_;
    mutable std::vector<RaycastResult> hits_;
};

} // namespace engine
