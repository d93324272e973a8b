/*
 * Keeps idle objects in a doubly linked list. Get takes from the front and has AddToPool make
 * copies when the list is empty; the other AddToPool overloads put objects back through
 * LinkAtFront. Unlink and LinkAtFront keep poolRoot, poolCount and the object's current in step,
 * and AddListToPool does the same by hand for a whole chain, so a new way in or out of the list
 * has to update all three.
 */
#include "core/PoolManager.h"

#include <string>

#include "core/Global.h"
#include "core/PoolObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

using engine::GameObject;

// At the end this returns false and Current stays on the last object; for an empty pool Current
// stays null.
bool PoolManager::PoolEnumerator::MoveNext() {
    if (!started_) {
        started_ = true;
        current_ = pool_->poolRoot;
        return current_ != nullptr;
    }
    if (!current_ || !current_->next) return false;
    current_ = current_->next;
    return true;
}

void PoolManager::PoolEnumerator::Reset() {
    started_ = false;
    current_ = nullptr;
}

PoolManager::PoolManager() = default;

PoolManager::PoolManager(std::shared_ptr<const engine::Template> poolTemplate, GameObject* parent)
    : templates{std::move(poolTemplate)}, poolParent(parent) {
    Global::Assert(!templates.empty(), "Empty template list");
}

PoolManager::PoolManager(TemplateList poolTemplates, GameObject* parent)
    : templates(std::move(poolTemplates)), poolParent(parent) {
    Global::Assert(!templates.empty(), "Empty template list");
}

PoolManager::~PoolManager() {
    for (PoolObject* obj = poolRoot; obj;) {
        PoolObject* next = obj->next;
        obj->next = obj->prev = nullptr;
        obj->current = nullptr;
        obj = next;
    }
}

void PoolManager::PlaceUnderParent(PoolObject* obj) const {
    if (GameObject* p = poolParent.Get()) obj->transform()->SetParent(p->transform());
}

// The object must be in this pool's list: one without a prev is taken for the front, and poolRoot
// is overwritten with its next.
void PoolManager::Unlink(PoolObject* obj) {
    if (obj->prev) obj->prev->next = obj->next;
    else poolRoot = obj->next;
    if (obj->next) obj->next->prev = obj->prev;
    obj->next = obj->prev = nullptr;
    obj->current = nullptr;
    --poolCount;
}

void PoolManager::LinkAtFront(PoolObject* obj) {
    obj->current = this;
    obj->prev = nullptr;
    obj->next = poolRoot;
    if (poolRoot) poolRoot->prev = obj;
    poolRoot = obj;
    ++poolCount;
}

void PoolManager::AddToPool() {
    if (templates.empty()) {
        Global::DebugLogError("Unhandled pool state: No templates to propogate pool");
        return;
    }
    // LinkAtFront raises poolCount, which also turns the template choice: three templates and an
    // empty list give indices 0, 1, 2, 0 for four copies.
    for (int i = 0; i < poolIncrements; ++i) {
        // A null entry is a template slot with nothing in it: it cannot create either.
        const auto& source = templates[static_cast<std::size_t>(poolCount) % templates.size()];
        if (!source) {
            Global::DebugLogError("Unhandled pool state: No templates to propogate pool");
            return;
        }
        GameObject* copy = engine::Instantiate(*source);
        if (!copy) return; // the template was refused; logged by the build
        copy->SetName(copy->name() + "_" + std::to_string(poolCount));
        auto* poolObj = copy->GetComponent<PoolObject>();
        Global::Assert(poolObj != nullptr, "Must have component <PoolObject> added to template: " + copy->ToString());
        if (!poolObj) {
            // It could never come back to the pool; a copy left standing would only leak into the scene.
            engine::Destroy(copy);
            continue;
        }
        PlaceUnderParent(poolObj);
        copy->SetActive(true);
        poolObj->parent = this;
        LinkAtFront(poolObj);
    }
}

void PoolManager::AddToPool(PoolObject* poolObj) {
    if (!poolObj) return;
    // Unlinking first also covers an object already in this pool: it moves to the front and the
    // count ends unchanged.
    if (poolObj->current) poolObj->current->Unlink(poolObj);
    PlaceUnderParent(poolObj);
    LinkAtFront(poolObj);
}

void PoolManager::AddToPool(GameObject* poolObj) {
    PoolObject* link = poolObj ? poolObj->GetComponent<PoolObject>() : nullptr;
    if (link) AddToPool(link);
    else AddToPool();
}

PoolObject* PoolManager::Get() {
    Global::Assert(!templates.empty(), "Not a pool that can create. Add a template to its creation if required.");
    // New copies go to the front, so the last one made comes out first: an empty pool that grows
    // by four hands out the fourth copy and keeps three.
    if (!poolRoot) AddToPool();
    PoolObject* obj = poolRoot;
    if (!obj) return nullptr;
    Unlink(obj);
    Global::Assert(poolCount >= 0, "Negative pool Count");
    return obj;
}

void PoolManager::MoveListToPool(PoolManager& pool) { AddListToPool(pool.poolRoot); }

void PoolManager::AddListToPool(PoolObject* poolList) {
    if (!poolList) return;
    // Check the whole chain before relinking anything: a loop (found by a walker going twice as fast)
    // or a chain past the cap would otherwise never end, or leave two lists half moved.
    int length = 0;
    PoolObject* last = poolList;
    PoolObject* fast = poolList;
    while (last->next) {
        if (++length > kMaxChain) {
            Global::DebugLogError("Safety dropout for poolList: " + poolList->gameObject()->name());
            return;
        }
        last = last->next;
        // On a straight chain fast turns null at the end while last never does, so the two cannot
        // match there.
        fast = fast && fast->next ? fast->next->next : nullptr;
        if (fast == last) {
            Global::DebugLogError("Loop found in pool list: " + poolList->gameObject()->name());
            return;
        }
    }

    if (poolList->prev) {
        poolList->prev->next = nullptr;
        poolList->prev = nullptr;
    } else if (poolList->current) {
        // This has to come before the join below: if the chain is this pool's own, last would
        // otherwise be linked back to poolList and close a loop.
        poolList->current->poolRoot = nullptr;
    }
    for (PoolObject* obj = poolList; obj; obj = obj->next) {
        PlaceUnderParent(obj);
        if (obj->current) --obj->current->poolCount;
        obj->current = this;
        ++poolCount;
    }
    // Joined only after the walk above; any sooner, the walk would run on into the objects already
    // in this pool and count them twice.
    last->next = poolRoot;
    if (poolRoot) poolRoot->prev = last;
    poolRoot = poolList;
}
