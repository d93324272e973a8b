#pragma once
// A pool of scene objects made from templates. Its list is threaded through the objects' PoolObject
// components (poolRoot, then next); Get takes the front object, AddToPool puts one back at the front, and
// an empty pool grows by poolIncrements new copies of its templates. The pool never destroys objects.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class GameObject;
class Template;
} // namespace engine
class PoolObject;

class PoolManager : public engine::RefTarget {
public:
    using TemplateList = std::vector<std::shared_ptr<const engine::Template>>;

    // Walks a pool's list from the front. Like any enumerator it starts before the first object.
    class PoolEnumerator {
    public:
        explicit PoolEnumerator(const PoolManager& pool) : pool_(&pool) {}
        // The first step moves to the front object; later steps move on while there is a next one.
        bool MoveNext();
        PoolObject* Current() const { return current_; }
        void Reset();

    private:
        PoolObject* current_ = nullptr;
        const PoolManager* pool_;
        bool started_ = false;
    };

    // A pool that cannot create: it only holds what is put into it.
    PoolManager();
    PoolManager(std::shared_ptr<const engine::Template> poolTemplate, engine::GameObject* parent);
    PoolManager(TemplateList poolTemplates, engine::GameObject* parent);
    // Lets go of its list: the objects in it belong to no pool from then on.
    ~PoolManager() override;

    // What new objects are copied from, in turn; empty for a pool that cannot create.
    TemplateList templates;
    // Where pooled objects are placed; empty leaves their parent alone.
    engine::Ref<engine::GameObject> poolParent;
    int poolIncrements = 4;
    // The length of the list.
    int poolCount = 0;
    PoolObject* poolRoot = nullptr;

    // Grows the pool by poolIncrements copies, switched on, at the front of the list.
    void AddToPool();
    // Moves the object to the front of this pool's list, from whatever list held it.
    void AddToPool(PoolObject* poolObj);
    // The same for the object's PoolObject; an object without one makes the pool grow instead.
    void AddToPool(engine::GameObject* poolObj);
    // The front object, taken out of the list (growing an empty pool first); null when the pool is empty
    // and cannot grow.
    PoolObject* Get();
    // Moves all of pool's objects to the front of this one, in their order.
    void MoveListToPool(PoolManager& pool);
    // Moves poolList and everything after it in its list to the front of this pool. A chain that loops or
    // runs past kMaxChain objects is reported and nothing moves.
    void AddListToPool(PoolObject* poolList);
    PoolEnumerator GetEnumerator() const { return PoolEnumerator(*this); }

    static constexpr int kMaxChain = 10000;

private:
    friend class PoolObject;
    // Takes the object out of this pool's list; it then sits in no list.
    void Unlink(PoolObject* obj);
    void LinkAtFront(PoolObject* obj);
    void PlaceUnderParent(PoolObject* obj) const;
};
