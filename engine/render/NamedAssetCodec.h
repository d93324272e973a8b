#pragma once
// How scene files name a shared asset (a picture, a material, a mesh): its name as a text; null or ""
// for none. A name that loads nothing refuses the field, and so the file.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/FieldCodec.h"

namespace engine {

template <typename T, std::shared_ptr<T> (*Load)(std::string_view)> struct NamedAssetCodec {
    static bool Read(const nlohmann::json& j, std::shared_ptr<T>& v, FieldReader& r, const char* what) {
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
            v.reset();
            return true;
        }
        if (!j.is_string()) return r.error = std::string("expected a ") + what + " name or null", false;
        v = Load(j.get_ref<const std::string&>());
        if (!v) return r.error = std::string("no ") + what + " named \"" + j.get<std::string>() + "\"", false;
        return true;
    }
};

} // namespace engine
