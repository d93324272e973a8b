#pragma once
// The base of the 2D shapes on objects. Shapes lie in the object's x-y plane, moved by offset, and
// follow the object's world pose (position, rotation about z, scale). Physics2D finds them by point;
// once the scene holds a 2D body, each collider also becomes fixtures of the physics world: of its
// object's body (or the nearest parent's), else of a static body of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/physics2d/ColliderShape2D.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    Vector2 offset;
    // Triggers are found by queries only while Physics2D::queriesHitTriggers is on.
    bool isTrigger = false;

    // The point (world x, y) lies inside or on the edge of the shape. Nothing lies inside a shape
    // scaled to zero.
    bool OverlapPoint(Vector2 worldPoint) const;
    // World-space box around the shape (zero depth, at the object's z).
    virtual Bounds bounds() const = 0;
    // The object's tag.
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Every enabled collider on an active object, of every world, in the order they were enabled.
    static const std::vector<Collider2D*>& Live();
    std::uint64_t enableSequence() const { return sequence_; }

    // The outline as fixtures see it, in the object's own space.
    virtual void CollectShapes(std::vector<ColliderShape2D>& out) const = 0;
    // The body whose fixtures it is part of, if any.
    Rigidbody2D* attachedRigidbody() const { return attachedTo_; }

protected:
    // Whether a point already in the object's own space (scale undone) is inside.
    virtual bool ContainsLocal(Vector2 local) const = 0;
    void OnEnable() override;
    void OnDisable() override;
    // A box around local points, through the object's pose.
    Bounds WorldBoundsOf(const std::vector<Vector2>& localPoints) const;

private:
    friend class PhysicsWorld2D;

    std::uint64_t sequence_ = 0;
    // Physics state, kept by PhysicsWorld2D.
    Rigidbody2D* attachedTo_ = nullptr;
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    bool built_ = false;
    // The pose built from: in the world for a collider of its own body, in its body's object for one on a
    // child of the body (on the body's own object, unused).
    Vector3 builtPosition_, builtScale_;
    Quaternion builtRotation_;
};

} // namespace engine
