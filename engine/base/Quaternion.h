#pragma once
// Rotations as unit quaternions; angles in degrees at the interface.
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/base/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        float half = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    // Rotation about z, then x, then y (degrees), as an editor's Euler angles.
    static Quaternion Euler(Vector3 degrees) {
        return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
               AngleAxis(degrees.z, Vector3::Forward());
    }

    // Rotation that turns +z towards forward with +y as close as possible to up.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quaternion&) const = default;

    // Euler angles in degrees (0..360), the inverse of Euler().
    Vector3 EulerAngles() const;

    static float Angle(const Quaternion& a, const Quaternion& b) {
        float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        d = d > 1 ? 1 : d;
        return 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }
};

} // namespace engine
