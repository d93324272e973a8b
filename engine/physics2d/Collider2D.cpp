/*
 * Keeps the list of enabled colliders and does the work the shapes share: OverlapPoint brings a
 * world point into local space for ContainsLocal, and WorldBoundsOf takes local points out to a
 * world box.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>

#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

std::vector<Collider2D*>& LiveList() {
    static std::vector<Collider2D*> live;
    return live;
}

std::uint64_t sNextSequence = 1;

} // namespace

const std::vector<Collider2D*>& Collider2D::Live() { return LiveList(); }

void Collider2D::OnEnable() {
    // Numbers are not reused, so a collider enabled again gets a higher one, matching its new
    // place at the end of the list.
    sequence_ = sNextSequence++;
    LiveList().push_back(this);
}

void Collider2D::OnDisable() {
    std::erase(LiveList(), this);
    PhysicsWorld2D::Get().Release(*this);
}

const std::string& Collider2D::tag() const { return gameObject()->tag(); }
bool Collider2D::CompareTag(std::string_view tag) const { return gameObject()->CompareTag(tag); }

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    // Undoing a zero scale would fold the whole plane onto the shape's centre.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    // The object's own z puts the point in the shape's plane.
    const Vector3 local = t->InverseTransformPoint({worldPoint.x, worldPoint.y, t->position().z});
    return ContainsLocal(Vector2(local.x, local.y) - offset);
}

Bounds Collider2D::WorldBoundsOf(const std::vector<Vector2>& localPoints) const {
    const Transform* t = transform();
    if (localPoints.empty()) return Bounds(t->position(), Vector3());
    // Starts from the first point, so the box does not take in the world origin.
    Bounds b(t->TransformPoint(localPoints[0] + offset), Vector3());
    for (Vector2 p : localPoints) b.Encapsulate(t->TransformPoint(p + offset));
    return b;
}

} // namespace engine
