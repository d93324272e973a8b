#pragma once
// The 2D physics world behind bodies, hinge joints and the colliders' fixtures, one for the program,
// stepped once per fixed step. While no body exists it does nothing at all: the board's colliders are
// only ever point-queried and cost no fixtures.
//
// A step: bodies moved by code since the last step go there, colliders get (or re-get) their fixtures,
// waiting joints connect, the world steps, bodies write their poses back, then trigger contacts are
// reported (enter, stay, exit) to the TriggerHandler2D components of both objects.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class HingeJoint2D;
class Rigidbody2D;

class PhysicsWorld2D {
public:
    static PhysicsWorld2D& Get();
    ~PhysicsWorld2D();

    Vector2 gravity() const;
    void SetGravity(Vector2 g);

    void Step(float seconds);
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    b2World& world() { return *world_; }
    // A fixture-less static body: the world side of joints with no connected body.
    b2Body* Ground();

    // Called by the components as they come and go.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void Release(Collider2D& collider);
    void AddJoint(HingeJoint2D& joint);
    void RemoveJoint(HingeJoint2D& joint);

    // Contact bookkeeping from the world's listener.
    void ContactBegan(b2Fixture* a, b2Fixture* b);
    void ContactEnded(b2Fixture* a, b2Fixture* b);

private:
    struct TriggerPair {
        Collider2D* a;
        Collider2D* b;
        Ref<Collider2D> refA, refB;
        int touching = 0;
        bool reported = false;
    };
    enum class TriggerEvent {
        Enter,
        Stay,
        Exit
    };
    struct PendingEvent {
        Ref<Collider2D> a, b;
        TriggerEvent event;
    };
    class Listener;

    PhysicsWorld2D();
    void SyncBodiesFromTransforms(float seconds);
    void BuildColliders();
    void Build(Collider2D& collider);
    void ConnectJoints();
    void WriteBackBodies();
    void DispatchTriggers();
    void Dispatch(Collider2D& self, Collider2D& other, TriggerEvent event);
    void ReleaseCollidersUnder(Rigidbody2D& body);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<HingeJoint2D*> joints_;
    std::vector<TriggerPair> pairs_;
    std::vector<PendingEvent> events_;
    std::vector<class TriggerHandler2D*> handlers_;
    float stepSeconds_ = 0.02f;
};

} // namespace engine
