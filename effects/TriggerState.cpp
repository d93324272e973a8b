/*
 * Keeps one flag, not a count, from the trigger callbacks. When one of two tagged objects leaves,
 * the exit clears it and the other's next stay sets it again.
 */
#include "effects/TriggerState.h"

#include "engine/physics3d/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void TriggerState::RegisterType() {
    engine::TypeRegistry::Register<TriggerState>("TriggerState").Field("objTag", &TriggerState::objTag);
}

void TriggerState::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag(objTag)) triggered = true;
}

void TriggerState::OnTriggerStay(engine::Collider& other) {
    if (other.gameObject()->CompareTag(objTag)) triggered = true;
}

void TriggerState::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->CompareTag(objTag)) triggered = false;
}
