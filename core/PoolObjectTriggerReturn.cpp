/*
 * Turns a collider's entry into a PoolObject::Return on the object that carries its rigidbody.
 */
#include "core/PoolObjectTriggerReturn.h"

#include "core/PoolObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void PoolObjectTriggerReturn::RegisterType() {
    engine::TypeRegistry::Register<PoolObjectTriggerReturn>("PoolObjectTriggerReturn");
}

void PoolObjectTriggerReturn::OnTriggerEnter(engine::Collider& other) {
    // Searches upwards, so a collider on a child part still returns the whole body.
    engine::Rigidbody* body = other.GetComponentInParent<engine::Rigidbody>();
    OnTriggerEnter(body ? body->gameObject() : nullptr);
}

void PoolObjectTriggerReturn::OnTriggerEnter(engine::GameObject* body) {
    if (!body) return;
    // When several colliders of one body enter, the later calls find it already in its pool and
    // Return does nothing.
    if (auto* pooled = body->GetComponent<PoolObject>()) pooled->Return();
}
