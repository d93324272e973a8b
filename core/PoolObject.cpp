#include "core/PoolObject.h"

#include "core/PoolManager.h"
#include "engine/scene/TypeRegistry.h"

void PoolObject::RegisterType() { engine::TypeRegistry::Register<PoolObject>("PoolObject"); }

void PoolObject::Return() {
    PoolManager* creator = parent.Get();
    // An object no pool made (or whose pool is gone) has nowhere to go back to.
    if (!creator || current == creator) return;
    creator->AddToPool(this);
}

void PoolObject::OnDestroy() {
    if (current) current->Unlink(this);
}
