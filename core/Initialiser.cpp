/*
 * Initialise only switches the object on; the first Update allowed to finish then sets the flag,
 * hides the object if asked and disables the component, so IsInitialised stays false until that
 * frame.
 */
#include "core/Initialiser.h"

#include "core/Global.h"
#include "engine/anim/Animator.h"
#include "engine/scene/TypeRegistry.h"

void Initialiser::RegisterType() {
    engine::TypeRegistry::Register<Initialiser>("Initialiser")
        .Field("__initialised", &Initialiser::initialised)
        .Field("hideAtStart", &Initialiser::hideAtStart)
        .Field("waitForAnimatorParameters", &Initialiser::waitForAnimatorParameters)
        .Method("Initialise", &Initialiser::Initialise);
}

void Initialiser::Initialise() {
    if (initialised) return;
    engine::GameObject* obj = gameObject();
    obj->SetActive(true);
    // A switched-off parent keeps Update from running, and the flag stays unset for as long as
    // that lasts.
    Global::Assert(obj->activeInHierarchy(), "A parent is stopping this initialising: " + obj->name());
    Global::Assert(enabled(), "This initialiser is inactive: " + obj->name());
}

void Initialiser::Update() {
    if (waitForAnimatorParameters) {
        // Without a state machine there is nothing to wait for: waiting would never end.
        const engine::Animator* animator = GetComponent<engine::Animator>();
        if (animator && animator->Parameters().empty()) return;
    }
    initialised = true;
    if (hideAtStart) gameObject()->SetActive(false);
    // Left enabled with hideAtStart, Update would hide the object again whenever it was next
    // shown.
    SetEnabled(false);
}
