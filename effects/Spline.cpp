/*
 * Turns a list of positions into a polyline with a running distance per point, then answers
 * positions by distance along it. InitSpline must run first, directly, through the constructor or
 * through the scene reader; it fills points and pointsDistance side by side. GetLinearPointOnPath
 * searches those distances for the segment, and GetTravelPoint blends two such look-ups.
 */
#include "effects/Spline.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Global.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

namespace {
// Rounds a half to the even neighbour, as the search's step sizes are defined.
int RoundHalfEven(float x) { return static_cast<int>(std::nearbyint(x)); }
} // namespace

Spline::Spline(const std::vector<engine::Transform*>& transformArray, float smoothingDistance, bool isLooping) {
    InitSpline(transformArray, smoothingDistance, isLooping);
}

void Spline::InitSpline(const std::vector<engine::Transform*>& transformArray, float smoothingDistance,
                        bool isLooping) {
    std::vector<Vector3> positions;
    for (const engine::Transform* t : transformArray)
        if (t) positions.push_back(t->position());
    InitSpline(positions, smoothingDistance, isLooping);
}

// Starts from nothing, so a path can be rebuilt in place. Points (0,0,0), (3,0,0), (3,4,0) give
// distances 0, 3, 7; looping adds the first point again at 12. initialised turns true even for an
// empty list, so it does not promise any points.
void Spline::InitSpline(const std::vector<Vector3>& positions, float smoothingDistance, bool isLooping) {
    points.clear();
    pointsDistance.clear();
    totalLength = 0;
    looping = isLooping;
    smoothingDist = smoothingDistance;
    auto append = [this](Vector3 p) {
        points.push_back(p);
        if (points.size() >= 2) totalLength += (points[points.size() - 1] - points[points.size() - 2]).Magnitude();
        pointsDistance.push_back(totalLength);
    };
    for (const Vector3& p : positions) append(p);
    if (looping && !positions.empty()) append(positions.front());
    initialised = true;
}

// Everything is read into locals first, so a failure leaves v as it was. Missing keys mean no
// points, no smoothing and an open path; an unknown key is an error.
bool engine::FieldCodec<Spline>::Read(const nlohmann::json& j, Spline& v, FieldReader& r) {
    if (!j.is_object())
        return r.error = "expected a path: {\"points\": [...], \"smoothingDist\": ..., \"looping\": ...}", false;
    for (const auto& [key, value] : j.items())
        if (key != "points" && key != "smoothingDist" && key != "looping")
            return r.error = "a path has no \"" + key + "\"", false;
    std::vector<Vector3> positions;
    float smoothing = 0;
    bool looping = false;
    if (auto it = j.find("points"); it != j.end() && !FieldCodec<std::vector<Vector3>>::Read(*it, positions, r))
        return false;
    if (auto it = j.find("smoothingDist"); it != j.end() && !FieldCodec<float>::Read(*it, smoothing, r)) return false;
    if (auto it = j.find("looping"); it != j.end() && !FieldCodec<bool>::Read(*it, looping, r)) return false;
    if (!std::isfinite(smoothing) || smoothing < 0) return r.error = "a path's smoothingDist must be 0 or more", false;
    v.InitSpline(positions, smoothing, looping);
    return true;
}

Vector3 Spline::GetLinearPointOnPath(float t) const {
    // Cleared first, so an early return reports 0 probes and not the previous look-up's count.
    lastProbes_ = 0;
    const int n = static_cast<int>(points.size());
    if (n == 0) return {};
    if (std::isnan(t)) {
        Global::DebugLogError("Failed to find point on path: nan");
        return {};
    }
    if (looping) t = totalLength > 0 ? Global::FullMod(t, totalLength) : 0.0f; // a path of no length has one place
    else t = std::clamp(t, 0.0f, totalLength);
    const int last = n - 1;
    // Also catches a single point and a path of no length, so below there are at least two points
    // and end is above 0.
    if (t >= pointsDistance[static_cast<std::size_t>(last)]) return points[static_cast<std::size_t>(last)];
    if (t < 0) t = 0;

    const float end = pointsDistance[static_cast<std::size_t>(last)];
    // Guesses as if the points were evenly spaced. For distances 0, 3, 7 and t = 5 it gives 2, the
    // right segment at once, and the answer lies halfway along it.
    const double guess = std::floor(static_cast<double>(t) * n / end);
    // i is the segment's far end, so it stays within 1 to last and i - 1 is a valid index.
    int i = static_cast<int>(std::clamp(guess, 1.0, static_cast<double>(last)));
    int lo = 0, hi = last;
    for (int probe = 0; probe < 210; ++probe) {
        lastProbes_ = probe + 1;
        const float before = pointsDistance[static_cast<std::size_t>(i - 1)];
        const float at = pointsDistance[static_cast<std::size_t>(i)];
        // Passing this test means at is above before, so the division is sound; a segment of no
        // length never passes.
        if (before <= t && t < at) {
            const float f = std::clamp((t - before) / (at - before), 0.0f, 1.0f);
            const Vector3 a = points[static_cast<std::size_t>(i - 1)], b = points[static_cast<std::size_t>(i)];
            return a + (b - a) * f;
        }
        // Steps half the gap to the bound, at least 1, and moves the other bound up to i. The test
        // further down reads the new i, so one probe can step both ways.
        if (t >= at) {
            const int s = RoundHalfEven(static_cast<float>(hi - i) * 0.5f);
            lo = i;
            i += s < 2 ? 1 : s;
        }
        i = std::clamp(i, 1, last);
        if (pointsDistance[static_cast<std::size_t>(i - 1)] > t) {
            const int s = RoundHalfEven(static_cast<float>(i - lo) * 0.5f);
            hi = i;
            i -= s < 2 ? 1 : s;
        }
        i = std::clamp(i, 1, last);
        if (probe >= 200) Global::DebugLog("Ooops");
    }
    std::ostringstream text;
    text << t;
    Global::DebugLogError("Failed to find point on path: " + text.str());
    return {};
}

Vector3 Spline::GetTravelPoint(float t, engine::Quaternion& rotation) const {
    float a = t - smoothingDist, b = t + smoothingDist;
    // On an open path the window slides to stay within the ends and keeps its width. When the path
    // is shorter than the window, the second test wins and the look-up clamps a negative a.
    if (!looping) {
        if (a < 0) {
            a = 0;
            b = 2 * smoothingDist;
        }
        if (b >= totalLength) {
            a = totalLength - 2 * smoothingDist;
            b = totalLength;
        }
    }
    const Vector3 p1 = GetLinearPointOnPath(a), p2 = GetLinearPointOnPath(b);
    const Vector3 along = p2 - p1;
    // Two samples on one spot give no direction: keep facing the path's default way.
    rotation = along.SqrMagnitude() > 0 ? engine::Quaternion::LookRotation(along, Vector3::Up())
                                        : engine::Quaternion::Identity();
    // The weight undoes that slide. With length 10 and smoothing 1, t = 0.5 samples 0 and 2 at
    // weight 0.25, giving 0.5 on a straight path; t = 9.5 samples 8 and 10 at 0.75.
    float w = 0.5f;
    if (!looping && smoothingDist > 0) {
        if (t > totalLength - smoothingDist) w = 1 - 0.5f * (totalLength - t) / smoothingDist;
        else if (t < smoothingDist) w = 0.5f * t / smoothingDist;
    }
    w = std::clamp(w, 0.0f, 1.0f);
    return p1 + along * w;
}
