#pragma once
// How a field of each C++ type is read from JSON. Modules add their own types (curves, sprites,
// call lists) by specialising FieldCodec next to the type.
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Color.h"
#include "engine/base/EnumLast.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/base/Vector4.h"
#include "engine/scene/FieldReader.h"

namespace engine {

class Component;
class GameObject;

// Enable is there for the enable_if specialisations below, which cover whole families of types; a
// field type that no specialisation matches stops the build.
template <typename T, typename Enable = void> struct FieldCodec; // left undefined: unsupported field type

namespace detail {
// Fills count floats starting at out. Callers pass the address of a type's first member, so the
// members must be floats laid out in reading order without gaps. Numbers before a bad one are
// already written when it fails: [1, 2, "x"] sets the first two.
inline bool ReadFloats(const nlohmann::json& j, float* out, std::size_t count, FieldReader& r) {
    if (!j.is_array() || j.size() != count) {
        r.error = "expected an array of " + std::to_string(count) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            r.error = "expected an array of " + std::to_string(count) + " numbers";
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
} // namespace detail

template <> struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& v, FieldReader& r) {
        if (!j.is_boolean()) return r.error = "expected true or false", false;
        v = j.get<bool>();
        return true;
    }
};

// bool counts as integral too, so it is excluded here and keeps the reader above, which takes only
// true and false.
template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& v, FieldReader& r) {
        // The JSON library stores 3.0 as a float, so it is refused here while 3 passes. The
        // floating-point reader below takes both.
        if (!j.is_number_integer()) return r.error = "expected a whole number", false;
        v = j.get<T>();
        return true;
    }
};

// Enumerations are stored by their number, from 0 to the last value the enumeration declares; a number
// outside that range is refused, as casting it would make a value the code never handles.
template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const nlohmann::json& j, T& v, FieldReader& r) {
        constexpr long long last = static_cast<long long>(EnumLast<T>::value);
        // A number past the signed range reads as negative here, so it is refused too.
        const bool inRange = j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= last;
        if (!inRange) return r.error = "expected a whole number from 0 to " + std::to_string(last), false;
        v = static_cast<T>(j.get<long long>());
        return true;
    }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const nlohmann::json& j, T& v, FieldReader& r) {
        if (!j.is_number()) return r.error = "expected a number", false;
        v = j.get<T>();
        return true;
    }
};

template <> struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& v, FieldReader& r) {
        if (!j.is_string()) return r.error = "expected a text", false;
        v = j.get<std::string>();
        return true;
    }
};

template <> struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& v, FieldReader& r) { return detail::ReadFloats(j, &v.x, 2, r); }
};
template <> struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& v, FieldReader& r) { return detail::ReadFloats(j, &v.x, 3, r); }
};
template <> struct FieldCodec<Vector4> {
    static bool Read(const nlohmann::json& j, Vector4& v, FieldReader& r) { return detail::ReadFloats(j, &v.x, 4, r); }
};
template <> struct FieldCodec<Rect> {
    static bool Read(const nlohmann::json& j, Rect& v, FieldReader& r) { return detail::ReadFloats(j, &v.x, 4, r); }
};
// Quaternions are written as Euler angles in degrees.
template <> struct FieldCodec<Quaternion> {
    static bool Read(const nlohmann::json& j, Quaternion& v, FieldReader& r) {
        // Read into a local first, so a bad array leaves v unchanged.
        Vector3 e;
        if (!detail::ReadFloats(j, &e.x, 3, r)) return false;
        v = Quaternion::Euler(e);
        return true;
    }
};
// Colours are [r, g, b] or [r, g, b, a], channels 0..1.
template <> struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& v, FieldReader& r) {
        if (j.is_array() && j.size() == 3) {
            // The array carries no alpha, so it is set here: [1, 0.5, 0] gives alpha 1 whatever v
            // held before.
            v.a = 1;
            return detail::ReadFloats(j, &v.r, 3, r);
        }
        return detail::ReadFloats(j, &v.r, 4, r);
    }
};

template <typename T> struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& v, FieldReader& r) {
        if (!j.is_array()) return r.error = "expected an array", false;
        // Clearing first makes each element a fresh default. The full size is set before any
        // element is read because an element's reader may keep its address for later, as the Ref
        // one does, and growing the vector could move the elements.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::Read(j[i], v[i], r)) {
                // Nested lists chain their positions: in a list of number lists, a text in the
                // first place of the third row gives "[2]: [0]: expected a number".
                r.error = "[" + std::to_string(i) + "]: " + r.error;
                return false;
            }
        }
        return true;
    }
};

} // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

// A reference to an object or a component in the same file: its path, or null for none. A
// component reference takes the first component of that type on the object at the path.
template <typename T> struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& v, FieldReader& r) {
        if (j.is_null()) {
            v.Reset();
            return true;
        }
        if (!j.is_string()) return r.error = "expected an object path or null", false;
        Ref<T>* target = &v;
        std::string path = j.get<std::string>();
        // True from Read only means that the path was taken; a missing component shows up in this
        // callback. It holds r by reference, so the reader must still be alive when it runs.
        r.ResolveLater(path, [target, path, &r](GameObject* obj) {
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = obj;
                return true;
            } else {
                T* c = obj->GetComponent<T>();
                if (!c) {
                    r.error = "object " + path + " has no component of the referenced type";
                    return false;
                }
                *target = c;
                return true;
            }
        });
        return true;
    }
};

} // namespace engine
