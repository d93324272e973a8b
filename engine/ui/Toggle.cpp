/*
 * Both setters lead to ShowGraphic, which sets the graphic's tint alpha to 1 or 0; only SetIsOn
 * goes on to run the callbacks, and only when the value really changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::RegisterType() {
    TypeRegistry::Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

// A state loaded straight into the isOn field bypasses the setters, so enabling brings the graphic
// in line with it.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    // Through the tint, so the colour the game gave the check mark stays its own.
    if (Graphic* g = graphic.Get()) g->SetTint(g->tint().WithAlpha(isOn_ ? 1.0f : 0.0f));
}

} // namespace engine
