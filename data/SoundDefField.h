/*
 * Fills a SoundDef from a JSON value for the scene reader, reporting failure by returning false.
 * The text form starts from a fresh definition; the object form is gathered in a local one that
 * replaces v only once its members and delay have passed, so a failed read leaves v as it was.
 */
#pragma once
// A sound definition as a scene field: a text of sound names, or an object with SoundDef's members.
#include <string>

#include "data/SoundDef.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

template <> struct FieldCodec<SoundDef> {
    static bool Read(const nlohmann::json& j, SoundDef& v, FieldReader& r) {
        if (j.is_string()) {
            // Clears what v held before, so a plain name plays with the default volume, pitch and
            // flags.
            v = SoundDef{};
            v.sounds = j.get<std::string>();
            return true;
        }
        if (!j.is_object()) {
            r.error = "a sound must be an object or a text of sound names";
            return false;
        }
        // Members that the object leaves out get SoundDef's defaults, not v's earlier values: with
        // only "volume" given as 0.5, pitch is 1.
        SoundDef read;
        for (const auto& [key, value] : j.items()) {
            // A key that matches no name falls through to the last branch, whose comma expression
            // sets the error and yields false.
            const bool ok = key == "sounds"    ? FieldCodec<std::string>::Read(value, read.sounds, r)
                            : key == "looping" ? FieldCodec<bool>::Read(value, read.looping, r)
                            : key == "volume"  ? FieldCodec<float>::Read(value, read.volume, r)
                            : key == "pitch"   ? FieldCodec<float>::Read(value, read.pitch, r)
                            : key == "pitchVariationPercentage"
                                ? FieldCodec<float>::Read(value, read.pitchVariationPercentage, r)
                            : key == "delay"     ? FieldCodec<float>::Read(value, read.delay, r)
                            : key == "interrupt" ? FieldCodec<bool>::Read(value, read.interrupt, r)
                            : key == "is3D"      ? FieldCodec<bool>::Read(value, read.is3D, r)
                                                 : (r.error = "a sound has no member \"" + key + "\"", false);
            if (!ok) return false;
        }
        if (read.delay < 0) {
            r.error = "a sound's delay must not be negative";
            return false;
        }
        v = std::move(read);
        return true;
    }
};

} // namespace engine
