#pragma once
// A keyframed float curve as the editor makes it: cubic Hermite segments between keys, the end values held
// outside the keyed range.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope (value per unit of time) arriving at the key
    float outTangent = 0; // slope leaving the key

    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are sorted by time; keys with equal times keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // No keys: 0. One key: its value everywhere. Before the first or after the last key: that key's value.
    float Evaluate(float time) const;

    // Inserts the key in time order (after any key with the same time).
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // value over [t0, t1].
    static AnimationCurve Constant(float t0, float t1, float value);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // JSON form: an array of keys, each [time, value, inTangent, outTangent] ([time, value] means flat
    // tangents) or {"time":..., "value":..., "inTangent":..., "outTangent":...} (tangents optional).
    // On failure out is unchanged and error says what is wrong and at which key.
    static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error);
    // The most keys a curve (or a stepped track) read from data may have; shipped curves have a handful.
    static constexpr std::size_t kMaxKeys = 10000;
    nlohmann::json ToJson() const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys;
};

} // namespace engine
