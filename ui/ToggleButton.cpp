#include "ui/ToggleButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void ToggleButton::RegisterType() {
    engine::TypeRegistry::Register<ToggleButton>("ToggleButton")
        .Field("buttonOff", &ToggleButton::buttonOff)
        .Field("buttonOn", &ToggleButton::buttonOn)
        .Field("isOn", &ToggleButton::isOn)
        .Method("OnToggle", &ToggleButton::OnToggle)
        .Method("UpdateButton", &ToggleButton::UpdateButton);
}

void ToggleButton::InitaliseButton(bool initialState, ToggleChanged changed) {
    isOn = initialState;
    changedDelegate = std::move(changed);
    UpdateButton();
}

void ToggleButton::UpdateButton() {
    if (engine::GameObject* off = buttonOff.Get()) off->SetActive(!isOn);
    if (engine::GameObject* on = buttonOn.Get()) on->SetActive(isOn);
}

void ToggleButton::OnToggle() {
    isOn = !isOn;
    // Before InitaliseButton there is no owner to tell; the flip alone is kept.
    if (changedDelegate) {
        // A copy: the callback may hand the button a new callback while it runs.
        ToggleChanged changed = changedDelegate;
        changed(isOn);
    }
}
