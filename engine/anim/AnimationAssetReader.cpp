/*
 * Checks one JSON value at a time for the clip and controller loaders: a value that passes is
 * copied to the caller's variable, and one that does not is logged with its line. The checks that
 * find a fault return the result of Fail, which is always false, so a caller can join reads with
 * || and stop at the first fault. Object comes first for a new value, since the named reads look
 * members up with find and assume an object.
 */
#include "engine/anim/AnimationAssetReader.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool AnimationAssetReader::Fail(const JsonLines* at, std::string_view reason) const {
    return Fail(at ? at->line : 1, reason);
}

bool AnimationAssetReader::Fail(int line, std::string_view reason) const {
    Log::Error(source_ + ":" + std::to_string(line) + ": " + std::string(reason));
    return false;
}

bool AnimationAssetReader::Object(const nlohmann::json& obj, const JsonLines* lines, std::string_view what,
                                  std::initializer_list<std::string_view> allowed) const {
    if (!obj.is_object()) return Fail(lines, std::string(what) + " must be an object");
    for (const auto& [key, value] : obj.items()) {
        bool known = false;
        // The comparison is exact, so "Loop" is refused where "loop" is allowed.
        for (std::string_view name : allowed) known = known || key == name;
        if (!known) return Fail(Member(lines, key), "unknown member \"" + key + "\" in " + std::string(what));
    }
    return true;
}

bool AnimationAssetReader::Number(const nlohmann::json& obj, const JsonLines* lines, const char* key, float& out,
                                  bool required) const {
    auto it = obj.find(key);
    // An absent member has no line of its own, so the fault goes to the enclosing object's line; a
    // member of the wrong type is reported at its own.
    if (it == obj.end()) return required ? Fail(lines, std::string("missing \"") + key + "\"") : true;
    // Finiteness is tested after narrowing to float: 1e300 is a valid JSON number but becomes
    // infinity here and is refused.
    if (!it->is_number() || !std::isfinite(it->get<float>()))
        return Fail(Member(lines, key), std::string("\"") + key + "\" must be a finite number");
    out = it->get<float>();
    return true;
}

bool AnimationAssetReader::Text(const nlohmann::json& obj, const JsonLines* lines, const char* key, std::string& out,
                                bool required) const {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? Fail(lines, std::string("missing \"") + key + "\"") : true;
    if (!it->is_string()) return Fail(Member(lines, key), std::string("\"") + key + "\" must be a text");
    out = it->get<std::string>();
    return true;
}

bool AnimationAssetReader::Flag(const nlohmann::json& obj, const JsonLines* lines, const char* key, bool& out) const {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return Fail(Member(lines, key), std::string("\"") + key + "\" must be true or false");
    out = it->get<bool>();
    return true;
}

bool AnimationAssetReader::Array(const nlohmann::json& obj, const JsonLines* lines, const char* key,
                                 const nlohmann::json*& out, bool required) const {
    // Static because out still points at it after the return; callers can loop over an absent list
    // without a null check.
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = obj.find(key);
    if (it == obj.end()) {
        out = &empty;
        return required ? Fail(lines, std::string("missing \"") + key + "\"") : true;
    }
    if (!it->is_array()) return Fail(Member(lines, key), std::string("\"") + key + "\" must be a list");
    // Points into obj without copying, so obj must outlive the use of out and stay unchanged.
    out = &*it;
    return true;
}

} // namespace engine
