#pragma once
// A two-state button: shows one of two child objects and reports each click to its owner's callback. The
// click flips the state but does not refresh the children; the owner does that through UpdateButton once
// it has acted on the change (so a refused change can be shown as refused).
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class ToggleButton : public engine::Component {
public:
    using ToggleChanged = std::function<void(bool isOn)>;

    engine::Ref<engine::GameObject> buttonOff; // shown while off
    engine::Ref<engine::GameObject> buttonOn;  // shown while on
    bool isOn = false;                         // written by its owner too, before UpdateButton
    ToggleChanged changedDelegate;

    void InitaliseButton(bool initialState, ToggleChanged changed);
    void UpdateButton();
    // Bound to the button's click.
    void OnToggle();

    static void RegisterType();
};
