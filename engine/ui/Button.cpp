/*
 * Sends pointer clicks and direct calls through one gate, so onClick runs only while the button is
 * active, enabled and interactable.
 */
#include "engine/ui/Button.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void Button::RegisterType() {
    TypeRegistry::Register<Button>("Button")
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

} // namespace engine
