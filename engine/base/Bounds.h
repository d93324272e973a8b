/*
 * Stores a box as centre and half size and works out its corners on request. Growing goes through
 * the corners: Encapsulate widens the minimum and maximum, and SetMinMax turns them back into the
 * stored form. A default box is a point at the origin, so growing one keeps the origin inside.
 */
#pragma once
#include <algorithm>

#include "engine/base/Vector3.h"

namespace engine {

// An axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    void Encapsulate(Vector3 p) {
        Vector3 mn = Min(), mx = Max();
        SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        // Two opposite corners are enough, as the box has no rotation.
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    constexpr bool Contains(Vector3 p) const {
        Vector3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
};

} // namespace engine
