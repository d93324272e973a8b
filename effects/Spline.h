#pragma once
// A path through the positions of a list of transforms, copied when it is built, sampled by distance
// along it: a straight-segment look-up, and a smoothed one that also gives the facing along the path.
// A looping path repeats its first point at the end and wraps distances past its end.
#include <vector>

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/scene/FieldCodec.h"

namespace engine {
class Transform;
}

class Spline {
public:
    std::vector<engine::Vector3> points;
    std::vector<float> pointsDistance;
    bool initialised = false;
    float smoothingDist = 0;
    bool looping = false;
    float totalLength = 0;

    Spline() = default;
    Spline(const std::vector<engine::Transform*>& transformArray, float smoothingDistance, bool isLooping);

    // Rebuilds the path; a null transform is skipped.
    void InitSpline(const std::vector<engine::Transform*>& transformArray, float smoothingDistance, bool isLooping);
    // The same from the positions themselves, as a scene stores a path.
    void InitSpline(const std::vector<engine::Vector3>& positions, float smoothingDistance, bool isLooping);
    // No points: the zero vector. A distance that is not a number is reported and answers the zero
    // vector too.
    engine::Vector3 GetLinearPointOnPath(float t) const;
    engine::Vector3 GetTravelPoint(float t, engine::Quaternion& rotation) const;

    // Segment probes of the last linear look-up, for the benchmark's bound.
    int lastProbes() const { return lastProbes_; }

private:
    mutable int lastProbes_ = 0;
};

// How a scene stores a path: {"points": [[x, y, z], ...], "smoothingDist": 0.5, "looping": true}; the
// distances and the length are worked out from the points as the path is built.
template <> struct engine::FieldCodec<Spline> { static bool Read(const nlohmann::json& j, Spline& v, FieldReader& r); };
