#pragma once
// A scene object: a name, a tag, a layer, its own active flag, a transform, ordered components and
// (through the transform) ordered children. Objects belong to the World; free them with Destroy.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Scene;
class World;
struct TypeInfo;

class GameObject : public RefTarget {
public:
    // A new, active, empty object: a root of the world's active scene, or a child of parent.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Synchronous: components that come to life wake and are enabled before this returns.
    void SetActive(bool value);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    GameObject* parent() const;
    Scene* scene() const { return scene_; }
    World* world() const { return world_; }
    // Destroy was called (it happens at the end of the frame) or has happened.
    bool IsDestroyed() const { return destroyQueued_; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    // Creates a component of a registered type by its type information.
    Component* AddComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Look-ups skip components whose Destroy was called. "InChildren" and "InParent" include
    // the object itself; inactive objects are skipped unless asked for.
    template <typename T> T* GetComponent() const;
    // The first component made as exactly this registered type (not one derived from it).
    Component* GetComponent(const TypeInfo& type) const;
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;

    // Active objects only, over every loaded scene in scene order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

    std::string ToString() const { return name_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    GameObject(World* world, std::string name);
    ~GameObject() override;
    void AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type);

    template <typename T> T* FindInChildren(const GameObject* obj, bool includeInactive) const;
    template <typename T>
    void CollectInChildren(const GameObject* obj, std::vector<T*>& out, bool includeInactive) const;

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
};

// Type information is looked up per C++ type once it is registered.
template <typename T> struct TypeSlot { static inline const TypeInfo* info = nullptr; };

} // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), TypeSlot<T>::info);
    return raw;
}

template <typename T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyQueued_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (!c->destroyQueued_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <typename T> T* GameObject::FindInChildren(const GameObject* obj, bool includeInactive) const {
    if (!includeInactive && !obj->activeInHierarchy_) return nullptr;
    if (T* t = obj->GetComponent<T>()) return t;
    for (Transform* child : obj->transform_.children_)
        if (T* t = FindInChildren<T>(child->gameObject(), includeInactive)) return t;
    return nullptr;
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(this, includeInactive);
}

template <typename T>
void GameObject::CollectInChildren(const GameObject* obj, std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !obj->activeInHierarchy_) return;
    obj->GetComponents<T>(out);
    for (Transform* child : obj->transform_.children_) CollectInChildren<T>(child->gameObject(), out, includeInactive);
}

template <typename T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren<T>(this, out, includeInactive);
}

template <typename T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* obj = this; obj; obj = obj->parent()) {
        if (!includeInactive && !obj->activeInHierarchy_) continue;
        if (T* t = obj->GetComponent<T>()) return t;
    }
    return nullptr;
}

} // namespace engine
