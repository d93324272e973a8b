#pragma once
// The link of a pooled object in its pool's list. Pools thread their lists through these components, so
// taking and returning an object relinks two pointers and allocates nothing.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class PoolManager;

class PoolObject : public engine::Component {
public:
    // Neighbours in the list that holds it; both null while the object is in use. They are plain pointers
    // because every list keeps them true: an object unlinks itself when it is destroyed, and a pool that
    // goes away lets go of its whole list.
    PoolObject* next = nullptr;
    PoolObject* prev = nullptr;
    // The pool that created it; empty for an object no pool made, or once that pool is gone.
    engine::Ref<PoolManager> parent;
    // The pool whose list holds it; null while it is in use.
    PoolManager* current = nullptr;

    // Back into the list of the pool that created it, unless it is there already.
    void Return();

    static void RegisterType();

protected:
    void OnDestroy() override;
};
