/*
 * Runs the Bullet simulation and keeps it in line with the scene's objects. Enabled bodies and
 * colliders add themselves to two lists; a collider beside a body becomes a child of that body's
 * compound shape, and the others get a static object of their own. Step reads transforms and
 * settings in, simulates, writes poses back and then turns contact manifolds into trigger events.
 * Handlers run last, from a finished event list. The synced and built values kept on each body
 * tell later steps what code has changed since.
 */
#include "engine/physics3d/PhysicsWorld3D.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>

#include "engine/base/EngineState.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/TriggerHandler3D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameActivity.h"

namespace engine {

namespace {

// What a Bullet object stands for: its user index tells which of our pointers it carries.
enum ObjectKind {
    kStandingCollider = 1,
    kBody = 2
};

btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}

// The body's frame sits at the centre of mass; the object's at its own origin.
btTransform BodyPose(const Transform& t, Vector3 centerOfMass) {
    const Quaternion r = t.rotation();
    // With the object at (10, 0, 0), scale 2, no turn and a centre of mass of (0, 1, 0), the body
    // sits at (10, 2, 0). WriteBackBodies undoes the same sum.
    return btTransform(ToBt(r), ToBt(t.position() + r * Vector3::Scale(centerOfMass, t.lossyScale())));
}

bool AnyTrigger(const GameObject& obj) {
    std::vector<Collider*> colliders;
    obj.GetComponents<Collider>(colliders);
    return std::any_of(colliders.begin(), colliders.end(),
                       [](const Collider* c) { return c->isTrigger && c->enabled(); });
}

} // namespace

// Member order matters: the world holds pointers to the four members above it, so they must be
// made before it and destroyed after it.
struct PhysicsWorld3D::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

namespace {
// The current World's physics (EngineState): a fresh world starts with no bodies and the default gravity.
struct Owned3D {
    std::unique_ptr<PhysicsWorld3D> world;
};
} // namespace

PhysicsWorld3D& PhysicsWorld3D::Get() {
    std::unique_ptr<PhysicsWorld3D>& world = EngineState::Of<Owned3D>().world;
    if (!world) world.reset(new PhysicsWorld3D());
    return *world;
}

PhysicsWorld3D::PhysicsWorld3D() = default;

// The library's world takes a few megabytes; a game that places no 3D body never makes it.
PhysicsWorld3D::Parts& PhysicsWorld3D::parts() {
    if (!parts_) {
        parts_ = std::make_unique<Parts>();
        // parts_ is already set, so this inner call returns at once. Gravity chosen before the
        // library's world existed is applied here.
        parts().world.setGravity(ToBt(gravity_));
    }
    return *parts_;
}

// Defined here because destroying the unique_ptr needs the full Parts type, which the header only
// declares.
PhysicsWorld3D::~PhysicsWorld3D() = default;

btDiscreteDynamicsWorld& PhysicsWorld3D::world() { return parts().world; }

void PhysicsWorld3D::SetGravity(Vector3 g) {
    gravity_ = g;
    // Without a library world the value is only remembered, so setting gravity does not create
    // one.
    if (parts_) parts().world.setGravity(ToBt(g));
}

void PhysicsWorld3D::AddBody(Rigidbody& rb) {
    GameObject& obj = *rb.gameObject();
    // The object's standing colliders become the body's shape.
    std::vector<Collider*> colliders;
    obj.GetComponents<Collider>(colliders);
    // body_ is still null, so RemoveCollider does not try to rebuild a shape. It also takes the
    // collider off the list, so the push_back cannot list it twice.
    for (Collider* c : colliders) RemoveCollider(*c), colliders_.push_back(c);

    rb.shape_ = new btCompoundShape();
    rb.motion_ = new btDefaultMotionState(BodyPose(*rb.transform(), rb.centerOfMass_));
    // Bullet treats zero mass as immovable, so a dynamic body gets at least 1e-4, even when its
    // mass is set to zero or less.
    const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btRigidBody::btRigidBodyConstructionInfo info(mass, rb.motion_, rb.shape_);
    rb.body_ = new btRigidBody(info);
    rb.body_->setUserIndex(kBody);
    // Gyroscopic terms only matter for fast-spinning long shapes; they cost a fifth of a step.
    rb.body_->setFlags(rb.body_->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    rb.body_->setUserPointer(&rb);
    bodies_.push_back(&rb);
    RebuildShape(rb);
    // Recorded now so that the first step does not take the starting pose for a move by code.
    rb.syncedPosition_ = rb.transform()->position();
    rb.syncedRotation_ = rb.transform()->rotation();
}

void PhysicsWorld3D::RebuildShape(Rigidbody& rb) {
    if (!rb.body_) return;
    btDiscreteDynamicsWorld& world = parts().world;
    // Bullet picks the collision group and applies the world's gravity when a body is added, so
    // the body leaves here and joins again once its mass and flags are settled.
    if (rb.body_->isInWorld()) world.removeRigidBody(rb.body_);
    // Runs from the end because removal changes the places of later children. The compound does
    // not own its children, so each one is deleted by hand.
    for (int i = rb.shape_->getNumChildShapes() - 1; i >= 0; --i) {
        btCollisionShape* child = rb.shape_->getChildShape(i);
        rb.shape_->removeChildShapeByIndex(i);
        delete child;
    }
    const Transform& t = *rb.transform();
    const Vector3 scale = t.lossyScale();
    // These copies are what SyncBodiesFromTransforms compares against. A new setting needs a copy
    // here and a test there, or changes to it go unnoticed.
    rb.builtScale_ = scale;
    rb.builtMass_ = rb.mass;
    rb.builtKinematic_ = rb.isKinematic;
    rb.builtUseGravity_ = rb.useGravity;
    rb.builtDrag_ = rb.drag;
    rb.builtAngularDrag_ = rb.angularDrag;
    std::vector<Collider*> colliders;
    rb.gameObject()->GetComponents<Collider>(colliders);
    for (Collider* c : colliders) {
        if (!c->isActiveAndEnabled()) continue;
        // Children are placed from the centre of mass, where the body's frame sits: center (0, 1,
        // 0) with a centre of mass of (0, 0.5, 0) at scale 2 gives (0, 1, 0).
        const Vector3 at = Vector3::Scale(c->center - rb.centerOfMass_, scale);
        rb.shape_->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(at)), c->CreateShape(scale));
    }
    const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && rb.shape_->getNumChildShapes() > 0) rb.shape_->calculateLocalInertia(mass, inertia);
    else if (mass > 0) inertia = btVector3(mass / 6, mass / 6, mass / 6); // no collider: a unit cube's
    rb.body_->setMassProps(mass, inertia);
    // setMassProps changes only the local inertia; the world-space tensor has to be derived from
    // it again.
    rb.body_->updateInertiaTensor();
    // Read after setMassProps, which sets or clears the static flag by mass. Both bits are cleared
    // first so that a body that stops being kinematic or a trigger loses them.
    int flags = rb.body_->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // The flag belongs to the whole body: one enabled trigger collider stops all of its shapes
    // from pushing back.
    if (AnyTrigger(*rb.gameObject())) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.body_->setCollisionFlags(flags);
    if (rb.isKinematic) rb.body_->setActivationState(DISABLE_DEACTIVATION);
    // Bullet's damping is the fraction of velocity lost per second: 0.5 leaves half after one
    // second, and a drag of 3 acts as 1.
    rb.body_->setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
    world.addRigidBody(rb.body_);
    if (!rb.useGravity) rb.body_->setGravity(btVector3(0, 0, 0)); // after adding: the world sets its own
}

void PhysicsWorld3D::RemoveBody(Rigidbody& rb) {
    if (!rb.body_) return;
    // The world must let go of the body before it is freed, and the body goes before the motion
    // state and shape it points to.
    parts().world.removeRigidBody(rb.body_);
    for (int i = rb.shape_->getNumChildShapes() - 1; i >= 0; --i) delete rb.shape_->getChildShape(i);
    delete rb.body_;
    delete rb.motion_;
    delete rb.shape_;
    rb.body_ = nullptr;
    rb.motion_ = nullptr;
    rb.shape_ = nullptr;
    std::erase(bodies_, &rb);
    // Its colliders stand on their own again; its overlaps end at the next report.
    std::vector<Collider*> colliders;
    rb.gameObject()->GetComponents<Collider>(colliders);
    for (Collider* c : colliders) c->built_ = false;
}

void PhysicsWorld3D::AddCollider(Collider& c) {
    // AddBody may have listed this collider already. Either order of enabling works: a body
    // enabled later gathers its colliders itself, and one that exists already is rebuilt below.
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
    c.built_ = false;
    if (Rigidbody* rb = c.GetComponent<Rigidbody>(); rb && rb->body_) RebuildShape(*rb);
}

void PhysicsWorld3D::RemoveCollider(Collider& c) {
    if (c.ownObject_) {
        parts().world.removeCollisionObject(c.ownObject_);
        delete c.ownObject_;
        delete c.ownShape_;
        c.ownObject_ = nullptr;
        c.ownShape_ = nullptr;
    }
    c.built_ = false;
    std::erase(colliders_, &c);
    // RebuildShape takes the colliders that are active and enabled, so a rebuild drops this one
    // only once it is switched off.
    if (Rigidbody* rb = c.GetComponent<Rigidbody>(); rb && rb->body_ && !c.isActiveAndEnabled()) RebuildShape(*rb);
}

void PhysicsWorld3D::Step(float seconds) {
    // Returns before parts() is called, so a scene without bodies does not create the library's
    // world.
    if (bodies_.empty() || seconds <= 0) return;
    SyncBodiesFromTransforms();
    BuildColliders();
    // One step of exactly the fixed length: the engine's fixed step is the only clock.
    parts().world.stepSimulation(seconds, 0, seconds);
    WriteBackBodies();
    FindOverlaps();
    DispatchTriggers();
}

void PhysicsWorld3D::SyncBodiesFromTransforms() {
    for (Rigidbody* rb : bodies_) {
        const Transform& t = *rb->transform();
        if (t.lossyScale() != rb->builtScale_ || rb->mass != rb->builtMass_ || rb->isKinematic != rb->builtKinematic_ ||
            rb->useGravity != rb->builtUseGravity_ || rb->drag != rb->builtDrag_ ||
            rb->angularDrag != rb->builtAngularDrag_)
            RebuildShape(*rb);
        Vector3 position = t.position();
        Quaternion rotation = t.rotation();
        // The synced pose is the last one exchanged with the body, so any difference means that
        // code moved the object.
        bool moved = position != rb->syncedPosition_ || rotation != rb->syncedRotation_;
        // An explicit target wins over the transform for this step. Position and rotation are
        // chosen separately, and both flags are cleared below so that a target is used once.
        if (rb->hasMoveTarget_) position = rb->moveTarget_, moved = true;
        if (rb->hasRotationTarget_) rotation = rb->rotationTarget_, moved = true;
        rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
        // Leaving unmoved bodies alone lets sleeping ones stay asleep.
        if (!moved) continue;
        const btTransform pose(ToBt(rotation),
                               ToBt(position + rotation * Vector3::Scale(rb->centerOfMass_, t.lossyScale())));
        rb->body_->setWorldTransform(pose);
        // Bullet reads a kinematic body's pose from its motion state in each step, so setting the
        // body alone would be undone.
        rb->motion_->setWorldTransform(pose);
        rb->body_->activate(true);
        rb->syncedPosition_ = position;
        rb->syncedRotation_ = rotation;
    }
}

void PhysicsWorld3D::BuildColliders() {
    for (Collider* c : colliders_) {
        // Shape and pose are taken once, when the object is built. Colliders that belong to a body
        // are marked built too, and are looked at again once built_ is cleared, as RemoveBody
        // does.
        if (c->built_) continue;
        c->built_ = true;
        if (Rigidbody* rb = c->GetComponent<Rigidbody>(); rb && rb->body_) continue; // part of the body
        const Transform& t = *c->transform();
        c->ownShape_ = c->CreateShape(t.lossyScale());
        c->ownObject_ = new btCollisionObject();
        const Quaternion r = t.rotation();
        // The static object sits at the collider's centre, not at the object's origin, so center
        // is scaled and turned before it is added.
        c->ownObject_->setWorldTransform(
            btTransform(ToBt(r), ToBt(t.position() + r * Vector3::Scale(c->center, t.lossyScale()))));
        c->ownObject_->setCollisionShape(c->ownShape_);
        c->ownObject_->setUserIndex(kStandingCollider);
        c->ownObject_->setUserPointer(c);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c->ownObject_->setCollisionFlags(flags);
        parts().world.addCollisionObject(c->ownObject_);
    }
}

void PhysicsWorld3D::WriteBackBodies() {
    for (Rigidbody* rb : bodies_) {
        // A kinematic body follows its object and not the reverse, and a sleeping one has not
        // moved.
        if (rb->isKinematic || !rb->body_->isActive()) continue;
        FrameActivity::KeepAwake(); // an awake body moves its object
        Transform& t = *rb->transform();
        const btTransform& pose = rb->body_->getWorldTransform();
        const Quaternion r = FromBt(pose.getRotation());
        t.SetRotation(r);
        // The reverse of BodyPose: a body at (10, 2, 0) with a scaled centre of (0, 2, 0) puts the
        // object back at (10, 0, 0).
        t.SetPosition(FromBt(pose.getOrigin()) - r * Vector3::Scale(rb->centerOfMass_, t.lossyScale()));
        // Read back from the transform and not copied from the pose, so that rounding on the way
        // does not look like a move by code in the next step.
        rb->syncedPosition_ = t.position();
        rb->syncedRotation_ = t.rotation();
    }
}

Collider* PhysicsWorld3D::ColliderOf(const btCollisionObject* object, bool& trigger) const {
    if (object->getUserIndex() == kStandingCollider) {
        auto* c = static_cast<Collider*>(object->getUserPointer());
        trigger = c->isTrigger;
        return c;
    }
    if (object->getUserIndex() == kBody) {
        auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
        // RebuildShape set this flag if the object has an enabled trigger collider, so it speaks
        // for the body as a whole.
        trigger = (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        return rb->GetComponent<Collider>(); // a body answers for its object's first collider
    }
    // Objects with any other user index are ignored by the overlap search.
    return nullptr;
}

void PhysicsWorld3D::FindOverlaps() {
    // Pairs are marked unseen, then seen again as contacts turn up; whatever stays unmarked at the
    // end has parted.
    for (Overlap& o : overlaps_) o.seen = false;
    btDispatcher& dispatcher = *parts().world.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        // Bullet keeps contact points for shapes that are close but still apart. A distance of
        // zero or less means that they really touch.
        for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0;
        if (!touching) continue;
        bool triggerA = false, triggerB = false;
        Collider* a = ColliderOf(m->getBody0(), triggerA);
        Collider* b = ColliderOf(m->getBody1(), triggerB);
        if (!a || !b || a == b || (!triggerA && !triggerB)) continue;
        // Ordering by address makes (a, b) and (b, a) the same pair, whichever way round the
        // manifold holds them.
        if (b < a) std::swap(a, b);
        auto it =
            std::find_if(overlaps_.begin(), overlaps_.end(), [&](const Overlap& o) { return o.a == a && o.b == b; });
        if (it == overlaps_.end()) {
            overlaps_.push_back({a, b, Ref<Collider>(a), Ref<Collider>(b), true});
            events_.push_back({Ref<Collider>(a), Ref<Collider>(b), TriggerEvent::Enter});
        } else if (!it->seen) {
            // Marking the pair limits it to one Stay per step, even if another manifold names it
            // again.
            it->seen = true;
            events_.push_back({it->refA, it->refB, TriggerEvent::Stay});
        }
    }
    for (const Overlap& o : overlaps_)
        if (!o.seen) events_.push_back({o.refA, o.refB, TriggerEvent::Exit});
    // Runs after the Exit events have copied their refs. The raw pointers in an Overlap are only
    // compared, so a pair with an empty ref is dropped as well.
    std::erase_if(overlaps_, [](const Overlap& o) { return !o.seen || !o.refA || !o.refB; });
}

void PhysicsWorld3D::DispatchTriggers() {
    // Handlers may switch colliders off; the list was settled before calling out.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const PendingEvent e = events_[i];
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        Dispatch(*a, *b, e.event);
        // The first call may have destroyed either collider, so both refs are checked again before
        // the other side hears of it.
        if (e.a.Get() && e.b.Get()) Dispatch(*b, *a, e.event);
    }
    events_.clear();
}

void PhysicsWorld3D::Dispatch(Collider& self, Collider& other, TriggerEvent event) {
    // Handlers are gathered before the first call, so one that adds a component does not disturb
    // the walk over Components().
    handlers_.clear();
    for (const auto& c : self.gameObject()->Components())
        if (auto* h = dynamic_cast<TriggerHandler3D*>(c.get()); h && c->isActiveAndEnabled()) handlers_.push_back(h);
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        switch (event) {
        case TriggerEvent::Enter: handlers_[i]->OnTriggerEnter(other); break;
        case TriggerEvent::Stay: handlers_[i]->OnTriggerStay(other); break;
        case TriggerEvent::Exit: handlers_[i]->OnTriggerExit(other); break;
        }
    }
}

} // namespace engine
