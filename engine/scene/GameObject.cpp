/*
 * Creates objects, attaches components and searches the scenes of the current World. An object
 * made without a parent becomes a root of the active scene, while one with a parent is linked
 * through its transform. A component gets its owner, type and order before the World hears of it.
 * The searches share one walk that sees only objects active in the hierarchy.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {
    world_->ObjectCreated();
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* world = World::Current();
    auto* obj = new GameObject(world, std::move(name));
    // Born inactive in the hierarchy, then linked; linking makes it active where its parent is.
    obj->transform_.parent_ = nullptr;
    if (parent) {
        obj->transform_.SetParent(parent, false);
    } else {
        Scene* scene = world->ActiveScene();
        if (!scene) scene = world->CreateScene("Untitled");
        obj->scene_ = scene;
        scene->roots_.push_back(obj);
        world->MarkOrderDirty();
        obj->activeInHierarchy_ = true;
    }
    return obj;
}

GameObject* GameObject::parent() const { return transform_.parent_ ? transform_.parent_->gameObject_ : nullptr; }

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    const GameObject* p = parent();
    // A root has no parent to ask, so being in a scene stands in for an active one.
    bool parentActive = p ? p->activeInHierarchy_ : scene_ != nullptr;
    bool nowActive = value && parentActive;
    // The World is told only when the effective state flips: switching a child on under an
    // inactive parent changes activeSelf_ and nothing else.
    if (nowActive != activeInHierarchy_) world_->OnActiveInHierarchyChanged(this, nowActive);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("AddComponent: type " + type.name + " cannot be created");
        return nullptr;
    }
    std::unique_ptr<Component> component = type.create();
    // Taken before the move, which leaves component empty; the object owns it from then on.
    Component* raw = component.get();
    AttachComponent(std::move(component), &type);
    return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->type_ = type;
    raw->order_ = type ? type->executionOrder : 0;
    components_.push_back(std::move(component));
    world_->ComponentAdded(raw);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    // Compares the exact registered type, so asking for a base type does not find a component
    // registered as a derived one.
    for (const auto& c : components_)
        if (!c->destroyQueued_ && c->type_ == &type) return c.get();
    return nullptr;
}

namespace {
// Walks depth first with its own stack, parents before children. Roots and children are pushed in
// reverse so that the first pops first: children A and B go on as B, A, and B waits until A's
// whole subtree is done.
template <typename Pred> GameObject* FindFirst(World* world, Pred pred) {
    if (!world) return nullptr;
    std::vector<Transform*> stack;
    for (const auto& scene : world->Scenes()) {
        for (auto it = scene->roots().rbegin(); it != scene->roots().rend(); ++it) stack.push_back((*it)->transform());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* obj = t->gameObject();
            // Skipping an object here skips its whole subtree, as its children are never pushed.
            if (!obj->activeInHierarchy() || obj->IsDestroyed()) continue;
            if (pred(obj)) return obj;
            const auto& kids = t->children();
            for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back(*k);
        }
    }
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindFirst(World::Current(), [name](GameObject* o) { return o->name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindFirst(World::Current(), [tag](GameObject* o) { return o->CompareTag(tag); });
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    FindFirst(World::Current(), [tag, &out](GameObject* o) {
        if (o->CompareTag(tag)) out.push_back(o);
        // False keeps the walk going through every scene; matches are added to out, which is not
        // cleared first.
        return false;
    });
}

} // namespace engine
