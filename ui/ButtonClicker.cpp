/*
 * Each update polls the key and, when it has just gone down, invokes the button's onClick, asking
 * Uncovered() first if the flag is set.
 */
#include "ui/ButtonClicker.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"

void ButtonClicker::RegisterType() {
    engine::TypeRegistry::Register<ButtonClicker>("ButtonClicker")
        .Field("key", &ButtonClicker::key)
        .Field("button", &ButtonClicker::button)
        .Field("onlyWhenUncovered", &ButtonClicker::onlyWhenUncovered);
}

void ButtonClicker::Awake() {
    if (!button) button = GetComponent<engine::Button>();
}

bool ButtonClicker::Uncovered() const {
    const engine::Button* b = button.Get();
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!b || !events) return false;
    // The buffer is a member so that its storage is reused between calls; old hits must go first.
    hits_.clear();
    events->RaycastAll(engine::UIRect::WorldBox(*b->transform()).Center(), hits_);
    if (hits_.empty()) return false;
    // The front hit may be a child of the button, such as its caption, so the button is looked for
    // among the hit object and its parents.
    for (const engine::GameObject* o = hits_.front().gameObject.Get(); o; o = o->parent())
        if (o == b->gameObject()) return true;
    return false;
}

void ButtonClicker::Update() {
    engine::Button* b = button.Get();
    if (!b || key.empty() || !engine::Input::GetKeyDown(key)) return;
    if (onlyWhenUncovered && !Uncovered()) return;
    b->onClick.Invoke();
}
