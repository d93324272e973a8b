/*
 * Mirrors the scene's bodies, colliders and hinge joints into a Box2D world and turns sensor
 * contacts into trigger calls. Components mostly just join or leave the lists here; fixtures and
 * joints are made inside Step, where a false built_ or a null joint_ marks work to do. Each body
 * remembers the pose last exchanged with its transform, so a difference at the next step means
 * that other code moved the object. Contacts are only counted while Box2D runs, and handlers are
 * called after the poses are written back.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/base/EngineState.h"
#include "engine/base/Triangulator.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TriggerHandler2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameActivity.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// World turn about z in radians, as Box2D wants it, while transforms speak degrees.
float AngleOf(const Transform& t) { return t.eulerAngles().z * kDegToRad; }

// Where t stands in the space of its ancestor body's object, made from the local poses between them only:
// the same local poses give the same bits, however the body itself has moved.
void PoseInBody(const Transform& t, const Transform& body, Vector3& position, Quaternion& rotation) {
    position = t.localPosition();
    rotation = t.localRotation();
    // Each ancestor applies its scale, then rotation, then position: a child at x 1 under an
    // unrotated parent at x 2 with scale 3 lands at 5. The walk stops before the body, so the
    // body's own pose and scale stay out.
    for (const Transform* up = t.parent(); up && up != &body; up = up->parent()) {
        position = up->localPosition() + up->localRotation() * Vector3::Scale(up->localScale(), position);
        rotation = up->localRotation() * rotation;
    }
}

b2BodyType BodyTypeOf(const Rigidbody2D& rb) {
    switch (rb.bodyType) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    // A value that is neither Kinematic nor Static counts as dynamic.
    default: return b2_dynamicBody;
    }
}

// Reads back the pointer that Build stores in each fixture's user data.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Box2D refuses slivers: a triangle whose points nearly meet or lie on a line.
bool UsablePolygon(const b2Vec2* p, int count) {
    if (count < 3) return false;
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (b2DistanceSquared(p[i], p[j]) <= b2_linearSlop * b2_linearSlop) return false;
    // The shoelace sum gives twice the signed area, positive for anticlockwise points: (0,0),
    // (1,0), (0,1) gives 1. The sign is dropped below because either winding will do.
    float area2 = 0;
    for (int i = 0, j = count - 1; i < count; j = i++) area2 += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::fabs(area2) > 4.0f * b2_linearSlop * b2_linearSlop;
}

// Checks that the outline turns the same way at each corner, whichever way that is. Corners on a
// straight line have cross product 0 and are skipped, so points all on one line pass here and are
// refused later by UsablePolygon.
bool Convex(const std::vector<Vector2>& points) {
    const std::size_t n = points.size();
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

} // namespace

// Passes Box2D's contact callbacks on to the world. They come during world_->Step, and EndContact
// also comes when a touching fixture or body is destroyed outside it.
class PhysicsWorld2D::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld2D& owner) : owner_(owner) {}
    void BeginContact(b2Contact* c) override { owner_.ContactBegan(c->GetFixtureA(), c->GetFixtureB()); }
    void EndContact(b2Contact* c) override { owner_.ContactEnded(c->GetFixtureA(), c->GetFixtureB()); }

private:
    PhysicsWorld2D& owner_;
};

namespace {
// The current World's physics (EngineState): a fresh world starts with no bodies and the default gravity.
struct Owned2D {
    std::unique_ptr<PhysicsWorld2D> world;
};
} // namespace

PhysicsWorld2D& PhysicsWorld2D::Get() {
    std::unique_ptr<PhysicsWorld2D>& world = EngineState::Of<Owned2D>().world;
    // Made on first use. The constructor is private, so std::make_unique could not call it.
    if (!world) world.reset(new PhysicsWorld2D());
    return *world;
}

PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
}

// listener_ is declared after world_ and so is destroyed first; detaching it keeps the b2World
// from holding a dead pointer.
PhysicsWorld2D::~PhysicsWorld2D() { world_->SetContactListener(nullptr); }

Vector2 PhysicsWorld2D::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(Vector2 g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

b2Body* PhysicsWorld2D::Ground() {
    // Made on first request and then kept. A default b2BodyDef is a static body at the origin.
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    const Transform& t = *rb.transform();
    b2BodyDef def;
    def.type = BodyTypeOf(rb);
    const Vector3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = AngleOf(t);
    def.gravityScale = rb.gravityScale;
    def.linearDamping = std::max(0.0f, rb.linearDrag);
    def.angularDamping = std::max(0.0f, rb.angularDrag);
    rb.body_ = world_->CreateBody(&def);
    // Recorded from the same transform reads that the sync compares, so the first step doesn't
    // take the starting pose for a move.
    rb.syncedPosition_ = {p.x, p.y};
    rb.syncedAngle_ = t.eulerAngles().z;
    rb.ApplyMass();
    bodies_.push_back(&rb);
    // Colliders below it that stood on their own, or on a body further up, join it at the next step.
    ReleaseCollidersUnder(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Box2D destroys a body's joints along with it, which would leave joint_ dangling, so they are
    // disconnected first. They stay in joints_ and can connect again once both sides have bodies.
    for (HingeJoint2D* j : joints_)
        if (j->joint_ && (j->joint_->GetBodyA() == rb.body_ || j->joint_->GetBodyB() == rb.body_)) j->Disconnect();
    ReleaseCollidersUnder(rb);
    // Fixtures go with the body; forget them first so no collider points at freed ones.
    for (Collider2D* c : Collider2D::Live())
        if (c->attachedTo_ == &rb) {
            // Colliders still under the object were released above, so this catches those still
            // attached from elsewhere, such as one whose object has since left the hierarchy.
            c->fixtures_.clear();
            c->attachedTo_ = nullptr;
            c->built_ = false;
        }
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    std::erase(bodies_, &rb);
}

// Takes every collider found below, including those on another body; the next BuildColliders picks
// the nearest body afresh.
void PhysicsWorld2D::ReleaseCollidersUnder(Rigidbody2D& rb) {
    std::vector<Collider2D*> colliders;
    rb.gameObject()->GetComponentsInChildren<Collider2D>(colliders, true);
    for (Collider2D* c : colliders) Release(*c);
}

// Removes the collider's fixtures and clears built_, so a collider that is still live is rebuilt
// at the next step. One that was never built has neither body and only gets its fields reset.
void PhysicsWorld2D::Release(Collider2D& c) {
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_); // its fixtures with it
        c.ownBody_ = nullptr;
    } else if (c.attachedTo_ && c.attachedTo_->body_) {
        for (b2Fixture* f : c.fixtures_) c.attachedTo_->body_->DestroyFixture(f);
        // ResetMassData works out the mass from the remaining fixtures' density and overwrites
        // what was set, so ApplyMass has to follow it.
        c.attachedTo_->body_->ResetMassData();
        c.attachedTo_->ApplyMass();
    }
    c.fixtures_.clear();
    c.attachedTo_ = nullptr;
    c.built_ = false;
}

void PhysicsWorld2D::AddJoint(HingeJoint2D& joint) {
    // Adding a joint twice keeps one entry. Nothing is created here; ConnectJoints does that
    // during a step.
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld2D::RemoveJoint(HingeJoint2D& joint) {
    if (joint.joint_) world_->DestroyJoint(joint.joint_);
    joint.joint_ = nullptr;
    std::erase(joints_, &joint);
}

void PhysicsWorld2D::Step(float seconds) {
    // Without bodies nothing below runs, so colliders get no fixtures and joints wait.
    if (bodies_.empty()) return;
    stepSeconds_ = seconds;
    // The order matters: syncing may release colliders, which BuildColliders then rebuilds, and
    // joints take their anchors from poses that are already up to date.
    SyncBodiesFromTransforms(seconds);
    BuildColliders();
    ConnectJoints();
    world_->Step(seconds, 8, 3);
    WriteBackBodies();
    // Handlers run last, when transforms hold the new poses and Box2D is no longer locked, so they
    // may create or destroy bodies and fixtures.
    DispatchTriggers();
}

void PhysicsWorld2D::SyncBodiesFromTransforms(float seconds) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        const b2BodyType type = BodyTypeOf(*rb);
        if (body->GetType() != type) {
            // SetType makes Box2D recompute the mass data, so the body's own mass has to be
            // applied again.
            body->SetType(type);
            rb->ApplyMass();
        }
        if (rb->mass != rb->appliedMass_) rb->ApplyMass();
        body->SetGravityScale(rb->gravityScale);
        body->SetLinearDamping(std::max(0.0f, rb->linearDrag));
        body->SetAngularDamping(std::max(0.0f, rb->angularDrag));
        const Transform& t = *rb->transform();
        const Vector3 p = t.position();
        const float angle = t.eulerAngles().z;
        // An exact comparison works because the synced values were read from this same transform.
        // SetTransform places the body at once and leaves its velocity alone.
        if (Vector2(p.x, p.y) != rb->syncedPosition_ || angle != rb->syncedAngle_) {
            body->SetTransform(b2Vec2(p.x, p.y), angle * kDegToRad);
            body->SetAwake(true);
            rb->syncedPosition_ = {p.x, p.y};
            rb->syncedAngle_ = angle;
        }
        // A target becomes the velocity that reaches it in this one step: from x 1 to 1.5 in 0.02
        // s is 25 units per second. A step of zero length would divide by zero, so the target then
        // waits.
        if (seconds > 0 && (rb->hasMoveTarget_ || rb->hasRotationTarget_)) {
            if (rb->hasMoveTarget_) {
                const b2Vec2 at = body->GetPosition();
                body->SetLinearVelocity(
                    b2Vec2((rb->moveTarget_.x - at.x) / seconds, (rb->moveTarget_.y - at.y) / seconds));
            }
            if (rb->hasRotationTarget_)
                body->SetAngularVelocity((rb->rotationTarget_ * kDegToRad - body->GetAngle()) / seconds);
            body->SetAwake(true);
        }
    }
    // Static colliders that moved with their objects follow; a change of scale rebuilds them, and so does a
    // collider on a child of its body that moved against the body.
    for (Collider2D* c : Collider2D::Live()) {
        if (!c->built_) continue;
        const Transform& t = *c->transform();
        // Scale is baked into the fixtures' points and can't be adjusted in place. Release clears
        // built_, and BuildColliders remakes the fixtures later in the same step.
        if (t.lossyScale() != c->builtScale_) {
            Release(*c);
        } else if (c->attachedTo_ && &t != c->attachedTo_->transform()) {
            Vector3 p;
            Quaternion q;
            PoseInBody(t, *c->attachedTo_->transform(), p, q);
            // Exact inequality is enough, since PoseInBody gives identical results for unchanged
            // local poses; movement of the body alone never triggers a rebuild.
            if (p != c->builtPosition_ || q != c->builtRotation_) {
                if (c->attachedTo_->body_) c->attachedTo_->body_->SetAwake(true);
                Release(*c);
            }
        } else if (c->ownBody_ && (t.position() != c->builtPosition_ || t.rotation() != c->builtRotation_)) {
            // The fixtures are stored relative to this body, so moving it carries them along
            // without a rebuild.
            const Vector3 p = t.position();
            c->ownBody_->SetTransform(b2Vec2(p.x, p.y), AngleOf(t));
            c->builtPosition_ = p;
            c->builtRotation_ = t.rotation();
        }
    }
}

void PhysicsWorld2D::BuildColliders() {
    for (Collider2D* c : Collider2D::Live())
        if (!c->built_) Build(*c);
}

void PhysicsWorld2D::Build(Collider2D& c) {
    // Set even if no shape turns out usable; otherwise an empty or degenerate collider would be
    // tried again at each step.
    c.built_ = true;
    const Transform& t = *c.transform();
    c.builtPosition_ = t.position();
    c.builtRotation_ = t.rotation();
    c.builtScale_ = t.lossyScale();

    Rigidbody2D* owner = nullptr;
    // Starts at the collider's own object and climbs to the nearest one whose Rigidbody2D has a
    // live body; one without a body is passed over.
    for (Transform* up = c.transform(); up && !owner; up = up->parent()) {
        Rigidbody2D* rb = up->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && rb->body_) owner = rb;
    }
    b2Body* body;
    if (owner) {
        body = owner->body_;
        c.attachedTo_ = owner;
        // For a child of the body, the remembered pose becomes the one relative to the body, which
        // is what the sync compares.
        if (owner->transform() != &t) PoseInBody(t, *owner->transform(), c.builtPosition_, c.builtRotation_);
    } else {
        b2BodyDef def;
        def.position.Set(c.builtPosition_.x, c.builtPosition_.y);
        def.angle = AngleOf(t);
        body = c.ownBody_ = world_->CreateBody(&def);
    }

    // A point of the collider's outline, in the body's space.
    auto toBody = [&](Vector2 local) {
        // Going through world space bakes the object's scale and any child pose into the point:
        // with scale 2, local x 0.5 ends up 1 unit from the body's origin.
        const Vector3 w = t.TransformPoint(Vector3(local.x, local.y, 0.0f));
        return body->GetLocalPoint(b2Vec2(w.x, w.y));
    };
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = 0.4f;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    auto addPolygon = [&](const b2Vec2* points, int count) {
        // Tested after scaling, so an outline squashed flat by a zero scale adds no fixture.
        if (!UsablePolygon(points, count)) return;
        b2PolygonShape shape;
        // Set builds the convex hull itself, so either winding is accepted, including one mirrored
        // by a negative scale.
        shape.Set(points, count);
        def.shape = &shape;
        // CreateFixture copies the shape, so the local one may go out of scope and def can be used
        // again for the next piece.
        c.fixtures_.push_back(body->CreateFixture(&def));
    };

    std::vector<ColliderShape2D> shapes;
    c.CollectShapes(shapes);
    const Vector3 scale = c.builtScale_;
    for (const ColliderShape2D& s : shapes) {
        switch (s.kind) {
        case ColliderShape2D::Kind::Circle: {
            // A Box2D circle can't be an ellipse, so the larger axis wins, as in
            // CircleCollider2D::bounds: radius 0.5 under scale (2, 3) becomes 1.5.
            const float r = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            if (r <= 0) break;
            b2CircleShape circle;
            circle.m_p = toBody(s.center);
            circle.m_radius = r;
            def.shape = &circle;
            c.fixtures_.push_back(body->CreateFixture(&def));
            break;
        }
        case ColliderShape2D::Kind::Polygon: {
            const int n = static_cast<int>(s.points.size());
            if (n < 3) break;
            // Convexity is judged on the unscaled points. An outline over Box2D's vertex limit
            // takes the triangle path below even if it is convex.
            if (n <= b2_maxPolygonVertices && Convex(s.points)) {
                b2Vec2 points[b2_maxPolygonVertices];
                for (int i = 0; i < n; ++i) points[i] = toBody(s.points[i]);
                addPolygon(points, n);
                break;
            }
            // Box2D takes only small convex pieces: a concave outline goes in as its triangles.
            const std::vector<int> triangles = Triangulator::Triangulate(s.points);
            // Three indices make one triangle, so 6 give two pieces. An empty result adds none.
            for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
                const b2Vec2 points[3] = {toBody(s.points[triangles[i]]), toBody(s.points[triangles[i + 1]]),
                                          toBody(s.points[triangles[i + 2]])};
                // Slivers are dropped one by one; the other triangles still go in.
                addPolygon(points, 3);
            }
            break;
        }
        case ColliderShape2D::Kind::Chain:
            // Three points give two segments. Writing i + 1 < size keeps an empty list from
            // wrapping the unsigned count.
            for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
                const b2Vec2 a = toBody(s.points[i]), b = toBody(s.points[i + 1]);
                if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
                b2EdgeShape edge;
                // A two-sided edge stops bodies coming from either side.
                edge.SetTwoSided(a, b);
                def.shape = &edge;
                c.fixtures_.push_back(body->CreateFixture(&def));
            }
            break;
        }
    }
    if (owner) {
        // Done once after all fixtures are in, with ApplyMass last so that the body's own mass
        // replaces the one worked out from density.
        body->ResetMassData();
        owner->ApplyMass();
    }
}

// Also the retry loop: a joint whose Connect returned early still has a null joint_ and is tried
// again at each step.
void PhysicsWorld2D::ConnectJoints() {
    for (HingeJoint2D* j : joints_)
        if (!j->joint_ && j->isActiveAndEnabled()) j->Connect();
}

void PhysicsWorld2D::WriteBackBodies() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        // Comes before the static check below, so targets are cleared on static bodies as well.
        if (rb->hasMoveTarget_ || rb->hasRotationTarget_) {
            // The move lasted one step; a kinematic body stops there.
            if (rb->hasMoveTarget_) body->SetLinearVelocity(b2Vec2(0, 0));
            if (rb->hasRotationTarget_) body->SetAngularVelocity(0);
            rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
        }
        if (body->GetType() == b2_staticBody) continue;
        if (body->IsAwake()) FrameActivity::KeepAwake(); // a moving body moves its object
        Transform& t = *rb->transform();
        const b2Vec2 p = body->GetPosition();
        // Box2D knows no z, so the object keeps its own depth.
        t.SetPosition(Vector3(p.x, p.y, t.position().z));
        t.SetRotation(Quaternion::AngleAxis(body->GetAngle() / kDegToRad, Vector3(0, 0, 1)));
        // The transform may hand back slightly different numbers than were set, after passing
        // through parents or a quaternion. Storing what it reads keeps the next sync from
        // mistaking rounding for a move.
        const Vector3 readBack = t.position();
        rb->syncedPosition_ = {readBack.x, readBack.y};
        rb->syncedAngle_ = t.eulerAngles().z;
    }
}

void PhysicsWorld2D::ContactBegan(b2Fixture* fa, b2Fixture* fb) {
    // Only contacts with at least one sensor are tracked; solid against solid is left to Box2D.
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    // Ordering by address makes (a, b) and (b, a) the same entry.
    if (b < a) std::swap(a, b);
    for (TriggerPair& p : pairs_)
        if (p.a == a && p.b == b) {
            // Counts fixture contacts, not colliders: a box touching two triangles of one concave
            // trigger makes 2, yet the pair enters once and exits only when both have ended.
            ++p.touching;
            return;
        }
    pairs_.push_back({a, b, Ref<Collider2D>(a), Ref<Collider2D>(b), 1, false});
}

void PhysicsWorld2D::ContactEnded(b2Fixture* fa, b2Fixture* fb) {
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (b < a) std::swap(a, b);
    for (TriggerPair& p : pairs_)
        if (p.a == a && p.b == b) {
            // The entry stays at 0 until DispatchTriggers, so a pair that parts and meets again
            // before then goes on as Stay. The floor of 0 keeps clear of -1, which marks an entry
            // for removal.
            p.touching = std::max(0, p.touching - 1);
            return;
        }
}

void PhysicsWorld2D::DispatchTriggers() {
    // Handlers may switch colliders off, which ends contacts: settle the list first, then call out.
    events_.clear();
    for (TriggerPair& p : pairs_) {
        // The refs tell whether either collider has been destroyed; the raw pointers serve only
        // for matching.
        const bool alive = p.refA && p.refB;
        if (p.touching > 0 && alive) {
            events_.push_back({p.refA, p.refB, p.reported ? TriggerEvent::Stay : TriggerEvent::Enter});
            p.reported = true;
        } else {
            // Exit follows only a reported Enter: a contact that begins and ends within one step
            // is dropped silently.
            if (p.reported) events_.push_back({p.refA, p.refB, TriggerEvent::Exit});
            p.touching = -1; // gone
        }
    }
    std::erase_if(pairs_, [](const TriggerPair& p) { return p.touching < 0; });
    for (const PendingEvent& e : events_) {
        // Looked up again for each event, because a handler called earlier in this loop may have
        // destroyed either collider.
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) continue; // one side was destroyed: nobody to name as the other
        Dispatch(*a, *b, e.event);
        // The first side's handlers may have destroyed one of the two, so both are checked again
        // before the roles are swapped.
        if (e.a.Get() && e.b.Get()) Dispatch(*b, *a, e.event);
    }
}

void PhysicsWorld2D::Dispatch(Collider2D& self, Collider2D& other, TriggerEvent event) {
    handlers_.clear();
    // Handlers are gathered before any is called, so a handler that adds components doesn't
    // disturb this walk. The cast is needed because TriggerHandler2D is an interface that only
    // some components implement.
    for (const auto& c : self.gameObject()->Components())
        if (auto* h = dynamic_cast<TriggerHandler2D*>(c.get()); h && c->isActiveAndEnabled()) handlers_.push_back(h);
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        TriggerHandler2D* h = handlers_[i];
        switch (event) {
        case TriggerEvent::Enter: h->OnTriggerEnter2D(other); break;
        case TriggerEvent::Stay: h->OnTriggerStay2D(other); break;
        case TriggerEvent::Exit: h->OnTriggerExit2D(other); break;
        }
    }
}

} // namespace engine
