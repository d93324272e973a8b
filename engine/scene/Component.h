#pragma once
// The base of every behaviour placed on a scene object. The World calls the lifecycle hooks in the
// order the frame pins; a component never calls them itself.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public RefTarget {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy was called (it happens at the end of the frame) or has happened.
    bool IsDestroyed() const { return destroyQueued_; }

    const TypeInfo* Type() const { return type_; }
    const std::string& TypeName() const;
    int ExecutionOrder() const { return order_; }
    // "name (TypeName)", for log lines.
    std::string ToString() const;

    // Bumped whenever the component leaves the active hierarchy or is destroyed; routines started
    // by it compare this to know they must end.
    std::uint32_t LifeEpoch() const { return lifeEpoch_; }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    int order_ = 0;
    std::uint32_t lifeEpoch_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // enable call made and no disable since: it gets per-frame calls
    bool started_ = false;
    bool destroyQueued_ = false;
};

} // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
} // namespace engine
