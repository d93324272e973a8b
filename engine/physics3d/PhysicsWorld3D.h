#pragma once
// The 3D physics world behind Rigidbody and Collider, one for the program, stepped once per fixed step.
// While no body exists it does nothing: colliders build their world objects only once bodies can
// meet them.
//
// A step: bodies moved by code go there, standing colliders are built, the world steps (integration,
// contacts and sleeping are the library's), bodies write their poses back, then overlaps that involve a
// trigger are reported (enter, stay, exit) to the TriggerHandler3D components of both objects.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld3D {
public:
    static PhysicsWorld3D& Get();
    ~PhysicsWorld3D();

    void Step(float seconds);
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    btDiscreteDynamicsWorld& world();
    void SetGravity(Vector3 g);

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Rebuilds a body's shape from the colliders on its object, keeping its pose and motion.
    void RebuildShape(Rigidbody& body);

private:
    struct Parts;
    struct Overlap {
        Collider* a;
        Collider* b;
        Ref<Collider> refA, refB;
        bool seen = false;
    };
    enum class TriggerEvent {
        Enter,
        Stay,
        Exit
    };
    struct PendingEvent {
        Ref<Collider> a, b;
        TriggerEvent event;
    };

    PhysicsWorld3D();
    void SyncBodiesFromTransforms();
    void BuildColliders();
    void WriteBackBodies();
    void FindOverlaps();
    void DispatchTriggers();
    void Dispatch(Collider& self, Collider& other, TriggerEvent event);
    Collider* ColliderOf(const btCollisionObject* object, bool& trigger) const;

    Parts& parts();

    std::unique_ptr<Parts> parts_; // made with the first body or the first call that needs the library's world
    Vector3 gravity_{0, -9.81f, 0};
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Overlap> overlaps_;
    std::vector<PendingEvent> events_;
    std::vector<class TriggerHandler3D*> handlers_;
};

} // namespace engine
