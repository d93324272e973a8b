#pragma once
// The base of the 2D shapes on objects. Shapes lie in the object's x-y plane, moved by offset, and
// follow the object's world pose (position, rotation about z, scale). Physics2D finds them by point.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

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

protected:
    // Whether a point already in the object's own space (scale undone) is inside.
    virtual bool ContainsLocal(Vector2 local) const = 0;
    void OnEnable() override;
    void OnDisable() override;
    // A box around local points, through the object's pose.
    Bounds WorldBoundsOf(const std::vector<Vector2>& localPoints) const;

private:
    std::uint64_t sequence_ = 0;
};

} // namespace engine
