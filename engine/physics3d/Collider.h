#pragma once
// The base of the 3D shapes on objects, around center in the object's space (its scale applied).
// Colliders on an object with a Rigidbody are that body's shape; the others stand still in the world
// where their object is. A trigger collider reports overlaps instead of pushing back.
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Collider : public Component {
public:
    Vector3 center;
    bool isTrigger = false;

    // A new Bullet shape of this collider at the given scale; the caller owns it.
    virtual btCollisionShape* CreateShape(Vector3 lossyScale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld3D;

    // A world-fixed object of its own while it has no body (kept by PhysicsWorld3D).
    btCollisionObject* ownObject_ = nullptr;
    btCollisionShape* ownShape_ = nullptr;
    bool built_ = false;
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    btCollisionShape* CreateShape(Vector3 lossyScale) const override;

    static void RegisterType();
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    btCollisionShape* CreateShape(Vector3 lossyScale) const override;

    static void RegisterType();
};

} // namespace engine
