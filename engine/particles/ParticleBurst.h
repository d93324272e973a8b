#pragma once
// A number of particles emitted at once, at a time of each run of a particle system. In scene files
// a burst is [time, count] or {"time": ..., "count": ...}.
#include "engine/scene/FieldCodec.h"

namespace engine {

struct ParticleBurst {
    float time = 0; // seconds from the start of the run (after the start delay)
    int count = 0;
};

template <> struct FieldCodec<ParticleBurst> {
    static bool Read(const nlohmann::json& j, ParticleBurst& v, FieldReader& r) {
        const bool pair = j.is_array() && j.size() == 2;
        const nlohmann::json* time = pair ? &j[0] : (j.is_object() && j.contains("time") ? &j["time"] : nullptr);
        const nlohmann::json* count = pair ? &j[1] : (j.is_object() && j.contains("count") ? &j["count"] : nullptr);
        if (!time || !count || !time->is_number() || !count->is_number_integer() || time->get<float>() < 0.0f ||
            count->get<int>() < 0) {
            r.error = "expected a burst [time, count] with a time and a count not below 0";
            return false;
        }
        v.time = time->get<float>();
        v.count = count->get<int>();
        return true;
    }
};

} // namespace engine
