#include "core/PoolObjectTriggerReturn.h"

#include "core/PoolObject.h"
#include "engine/scene/GameObject.h"

void PoolObjectTriggerReturn::OnTriggerEnter(engine::GameObject* body) {
    if (!body) return;
    if (auto* pooled = body->GetComponent<PoolObject>()) pooled->Return();
}
