#pragma once
// Lets components declare curve fields, read from scene files in the curve's JSON form.
#include "engine/anim/AnimationCurve.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

template <> struct FieldCodec<AnimationCurve> {
    static bool Read(const nlohmann::json& j, AnimationCurve& v, FieldReader& r) {
        return AnimationCurve::FromJson(j, v, r.error);
    }
};

} // namespace engine
