/*
 * Samples keyframed curves and converts them to and from JSON. Evaluate finds its segment by
 * binary search, so the key list has to stay in time order: the constructor sorts it, and AddKey
 * inserts at the right place. The factories and FromJson build their curves through that
 * constructor.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool KeyBefore(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// The finite check runs on the narrowed float, so a JSON number such as 1e300, which becomes
// infinite as a float, is refused too. out is written only on success.
bool ReadNumber(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    float v = j.get<float>();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ReadKey(const nlohmann::json& j, Keyframe& key, std::string& error) {
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) {
            error = "a key needs [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        // The table follows the order of the array form. A two-entry key stops after value and
        // keeps the tangents at their default of 0.
        float* fields[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!ReadNumber(j[i], *fields[i])) {
                error = "entry " + std::to_string(i) + " is not a finite number";
                return false;
            }
        }
        return true;
    }
    if (j.is_object()) {
        bool hasTime = false, hasValue = false;
        for (const auto& [name, value] : j.items()) {
            float* field = name == "time"         ? &key.time
                           : name == "value"      ? &key.value
                           : name == "inTangent"  ? &key.inTangent
                           : name == "outTangent" ? &key.outTangent
                                                  : nullptr;
            if (!field) {
                error = "unknown key \"" + name + "\"";
                return false;
            }
            if (!ReadNumber(value, *field)) {
                error = "\"" + name + "\" is not a finite number";
                return false;
            }
            // The address of the chosen field tells which name was read, so the two required ones
            // can be checked after the loop in whatever order they came.
            hasTime |= field == &key.time;
            hasValue |= field == &key.value;
        }
        if (!hasTime || !hasValue) {
            error = "a key needs \"time\" and \"value\"";
            return false;
        }
        return true;
    }
    error = "a key must be an array or an object";
    return false;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys_) : keys(std::move(keys_)) {
    std::stable_sort(keys.begin(), keys.end(), KeyBefore);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Written so that a NaN time reads the first value rather than running off the ends.
    if (!(time > keys.front().time)) return keys.front().value;
    // Past these two tests time lies strictly between the first and last key, so the search below
    // can return neither begin() nor end(), and next - 1 exists.
    if (time >= keys.back().time) return keys.back().value;
    // The first key after time; the one before it is at or before time and strictly earlier than it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.time - k0.time;
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. Flat
    // keys (0, 0) and (2, 10) at time 0.5 give s = 0.25, h01 = 0.15625 and a result of 1.5625.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

void AnimationCurve::AddKey(const Keyframe& key) {
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key, KeyBefore), key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. With slope 0 the curve becomes a jump: v0 up to and
    // including t0, v1 after it.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
    if (!json.is_array()) {
        error = "a curve must be an array of keys";
        return false;
    }
    // Checked before the reserve below, so an oversized array is refused before memory is set
    // aside for its keys.
    if (json.size() > kMaxKeys) {
        error = "a curve has " + std::to_string(json.size()) + " keys, more than " + std::to_string(kMaxKeys);
        return false;
    }
    std::vector<Keyframe> read;
    read.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        Keyframe key;
        std::string keyError;
        if (!ReadKey(json[i], key, keyError)) {
            error = "key " + std::to_string(i) + ": " + keyError;
            return false;
        }
        read.push_back(key);
    }
    // Assigned after every key has passed, which is what leaves out untouched on failure. The
    // constructor sorts, so keys may come in any time order.
    out = AnimationCurve(std::move(read));
    return true;
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json j = nlohmann::json::array();
    // Writes the four-number form even for flat tangents; ReadKey takes it back as it stands.
    for (const Keyframe& k : keys) j.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return j;
}

} // namespace engine
