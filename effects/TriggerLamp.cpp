/*
 * Polls the trigger in LateUpdate and switches the lamp only when the two differ. If either
 * reference is empty, the lamp stays as it is.
 */
#include "effects/TriggerLamp.h"

#include "effects/TriggerState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void TriggerLamp::RegisterType() {
    engine::TypeRegistry::Register<TriggerLamp>("TriggerLamp")
        .Field("trigger", &TriggerLamp::trigger)
        .Field("lamp", &TriggerLamp::lamp);
}

void TriggerLamp::LateUpdate() {
    const TriggerState* state = trigger.Get();
    engine::GameObject* light = lamp.Get();
    if (state && light && light->activeSelf() != state->triggered) light->SetActive(state->triggered);
}
