/*
 * Turns clip JSON into a read-only AnimationClip and keeps it by name. Load fetches the text,
 * Parse builds the JSON and its line index, and FromJson reads the tracks and then the events. The
 * first fault ends the reading and refuses the whole clip, so callers get a complete clip or null.
 * Event methods are checked against the TypeRegistry, so component types must be registered before
 * a clip that calls them is loaded.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssetReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/CallMethod.h"
#include "engine/scene/JsonLines.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

struct PropertyName {
    std::string_view name;
    TrackProperty property;
};

// The exact spellings a clip file may use for "property". ReadTrack refuses a name that is not
// here, so a new TrackProperty needs a row before files can drive it.
constexpr PropertyName kProperties[] = {
    {"active", TrackProperty::Active},
    {"localPosition.x", TrackProperty::LocalPositionX},
    {"localPosition.y", TrackProperty::LocalPositionY},
    {"localPosition.z", TrackProperty::LocalPositionZ},
    {"anchoredPosition.x", TrackProperty::AnchoredPositionX},
    {"anchoredPosition.y", TrackProperty::AnchoredPositionY},
    {"localScale.x", TrackProperty::LocalScaleX},
    {"localScale.y", TrackProperty::LocalScaleY},
    {"localScale.z", TrackProperty::LocalScaleZ},
    {"localRotation.z", TrackProperty::LocalRotationZ},
    {"alpha", TrackProperty::Alpha},
    {"color.r", TrackProperty::ColorR},
    {"color.g", TrackProperty::ColorG},
    {"color.b", TrackProperty::ColorB},
    {"color.a", TrackProperty::ColorA},
    {"sprite", TrackProperty::Sprite},
};

// Null entries are kept too: they stand for names whose load has failed.
std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> cache;
    return cache;
}

bool ReadSteps(const nlohmann::json& keys, const JsonLines* lines, ClipTrack& track,
               const AnimationAssetReader& reader) {
    // Stepped tracks come in two kinds, and this flag picks the value type for the check, the
    // message and the stored member alike.
    const bool sprite = track.property == TrackProperty::Sprite;
    const char* wanted = sprite ? "[time, picture name]" : "[time, true or false]";
    if (keys.size() > AnimationCurve::kMaxKeys)
        return reader.Fail(lines, "a track has " + std::to_string(keys.size()) + " keys, more than " +
                                      std::to_string(AnimationCurve::kMaxKeys));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const nlohmann::json& k = keys[i];
        const JsonLines* at = AnimationAssetReader::Item(lines, i);
        // The shape is tested before k[1] is touched, and the next line reads k[0] only once this
        // holds, so a malformed key is reported rather than indexed.
        bool valueFits = k.is_array() && k.size() == 2 && (sprite ? k[1].is_string() : k[1].is_boolean());
        if (!valueFits || !k[0].is_number() || !std::isfinite(k[0].get<float>()))
            return reader.Fail(at, "key " + std::to_string(i) + " must be " + wanted);
        StepKey step;
        step.time = k[0].get<float>();
        if (sprite) step.sprite = k[1].get<std::string>();
        else step.active = k[1].get<bool>();
        track.steps.push_back(std::move(step));
    }
    // Files may list keys in any order, but StepAt searches by time. The sort is stable, so of two
    // keys at the same time the one written later in the file takes effect.
    std::stable_sort(track.steps.begin(), track.steps.end(),
                     [](const StepKey& a, const StepKey& b) { return a.time < b.time; });
    return true;
}

bool ReadTrack(const nlohmann::json& j, const JsonLines* lines, const AnimationAssetReader& reader, ClipTrack& track) {
    if (!reader.Object(j, lines, "a track", {"path", "property", "curve", "keys"})) return false;
    std::string property;
    if (!reader.Text(j, lines, "path", track.path, false) || !reader.Text(j, lines, "property", property, true))
        return false;
    // The property has to be settled before the values are read, because it decides whether they
    // are stepped keys or a curve.
    auto known = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const PropertyName& p) { return p.name == property; });
    if (known == std::end(kProperties))
        return reader.Fail(AnimationAssetReader::Member(lines, "property"),
                           "unknown track property \"" + property + "\"");
    track.property = known->property;
    track.line = lines ? lines->line : 1;

    const char* valuesKey = track.IsStepped() ? "keys" : "curve";
    const char* otherKey = track.IsStepped() ? "curve" : "keys";
    // The member check above allows both names, since it runs before the property is known; the
    // one that does not belong is refused here.
    if (j.contains(otherKey))
        return reader.Fail(AnimationAssetReader::Member(lines, otherKey),
                           "a \"" + property + "\" track takes \"" + valuesKey + "\", not \"" + otherKey + "\"");
    const nlohmann::json* values = nullptr;
    if (!reader.Array(j, lines, valuesKey, values, true)) return false;
    const JsonLines* valuesLines = AnimationAssetReader::Member(lines, valuesKey);
    // FromJson takes the last key of every track it accepts, so an empty list must not get
    // through.
    if (values->empty()) return reader.Fail(valuesLines, std::string("\"") + valuesKey + "\" has no keys");
    if (track.IsStepped()) return ReadSteps(*values, valuesLines, track, reader);
    std::string error;
    if (!AnimationCurve::FromJson(*values, track.curve, error)) return reader.Fail(valuesLines, error);
    return true;
}

// A method of that name can take the event: one without a parameter takes any event, one with a
// parameter needs an argument of its kind.
bool Fits(const MethodInfo& m, const MethodArg& arg) { return m.argKind == ArgKind::None || m.argKind == arg.kind; }

// Methods are looked up among every registered type, since the clip does not know the objects it
// will play on; a handler that is missing on the object at run time is reported then.
bool CheckMethod(ClipEvent& event, const JsonLines* at, const AnimationAssetReader& reader) {
    bool named = false, fits = false, fitsAsFloat = false;
    MethodArg asFloat = event.arg;
    // A second version of the argument, to learn whether a whole number would be accepted as a
    // float.
    asFloat.kind = ArgKind::Float;
    TypeRegistry::ForEach([&](const TypeInfo& type) {
        for (const MethodInfo& m : type.methods) {
            if (m.name != event.method) continue;
            named = true;
            fits = fits || Fits(m, event.arg);
            fitsAsFloat = fitsAsFloat || (event.arg.kind == ArgKind::Int && Fits(m, asFloat));
        }
    });
    if (!named) return reader.Fail(at, "no component type has a method \"" + event.method + "\"");
    // A whole number turns into a float only when no method of that name, on any type, takes it as
    // it is. For "arg": 3 ReadEvent has already stored both 3 and 3.0, so changing the kind is
    // enough.
    if (!fits && fitsAsFloat) event.arg.kind = ArgKind::Float;
    else if (!fits)
        return reader.Fail(at, "no method \"" + event.method + "\" takes " + ArgKindName(event.arg.kind) + " argument");
    return true;
}

bool ReadEvent(const nlohmann::json& j, const JsonLines* lines, const AnimationAssetReader& reader, ClipEvent& event) {
    if (!reader.Object(j, lines, "an event", {"time", "method", "arg"})) return false;
    if (!reader.Number(j, lines, "time", event.time, true) || !reader.Text(j, lines, "method", event.method, true))
        return false;
    event.line = lines ? lines->line : 1;
    if (event.time < 0) return reader.Fail(AnimationAssetReader::Member(lines, "time"), "an event time below 0");
    if (event.method.empty()) return reader.Fail(AnimationAssetReader::Member(lines, "method"), "an empty method");
    // Without "arg" the event keeps its default argument, and CheckMethod still has to find a
    // method that fits it.
    if (auto arg = j.find("arg"); arg != j.end()) {
        if (arg->is_string()) {
            event.arg.kind = ArgKind::String;
            event.arg.stringValue = arg->get<std::string>();
        } else if (arg->is_number_integer() && arg->get<long long>() == arg->get<int>()) {
            event.arg.kind = ArgKind::Int;
            event.arg.intValue = arg->get<int>();
            // Filled in as well because CheckMethod may later switch the kind to Float.
            event.arg.floatValue = static_cast<float>(event.arg.intValue);
        } else if (arg->is_number_float() && std::isfinite(arg->get<float>())) {
            event.arg.kind = ArgKind::Float;
            event.arg.floatValue = arg->get<float>();
        } else {
            // Whole numbers too big for an int also end here: 3000000000 narrows to -1294967296,
            // which differs from the original, and it is not a floating-point value either.
            return reader.Fail(AnimationAssetReader::Member(lines, "arg"),
                               "\"arg\" must be a text, a whole number in int range or a finite number");
        }
    }
    // Comes last because it needs the final argument kind, and it may change that kind.
    return CheckMethod(event, lines, reader);
}

} // namespace

std::size_t ClipTrack::StepAt(float time) const {
    // Finds the first step later than time; the one before it is in force. With steps at 0, 0.5
    // and 1, time 0.5 finds index 2 and gives 1. A time before the first step gives 0. The steps
    // must be sorted, and an empty list also gives 0, so callers need at least one step before
    // indexing.
    auto after =
        std::upper_bound(steps.begin(), steps.end(), time, [](float t, const StepKey& k) { return t < k.time; });
    return after == steps.begin() ? 0 : static_cast<std::size_t>(after - steps.begin()) - 1;
}

bool ClipTrack::Channel(AnimatedChannel& out) const {
    // The four colour components share one channel, as a component takes its colour as a whole.
    // For the other properties the result is false and out is left untouched.
    switch (property) {
    case TrackProperty::Alpha: out = AnimatedChannel::Alpha; return true;
    case TrackProperty::ColorR:
    case TrackProperty::ColorG:
    case TrackProperty::ColorB:
    case TrackProperty::ColorA: out = AnimatedChannel::Color; return true;
    case TrackProperty::Sprite: out = AnimatedChannel::Sprite; return true;
    default: return false;
    }
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string text;
    std::shared_ptr<const AnimationClip> clip = Resources::LoadText(name, text) ? Parse(text, name) : nullptr;
    // A failed load is stored as well, so a missing or faulty clip is not read again on each
    // request; it stays null until ClearCache.
    cache.emplace(name, clip);
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& source) {
    nlohmann::json json;
    if (!Resources::ParseJson(text, source, json)) return nullptr;
    JsonLines lines = JsonLines::Scan(text);
    // The line index lives only for this call. Tracks and events copy their line numbers, so later
    // messages can still name them.
    return FromJson(json, &lines, AnimationAssetReader(source));
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const JsonLines* lines,
                                                             const AnimationAssetReader& reader) {
    if (!reader.Object(json, lines, "a clip", {"length", "loop", "tracks", "events"})) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->source_ = reader.Source();
    // Stays -1 when the file gives no length, which the code below reads as "work it out".
    float length = -1;
    const nlohmann::json* tracks = nullptr;
    const nlohmann::json* events = nullptr;
    if (!reader.Number(json, lines, "length", length, false) || !reader.Flag(json, lines, "loop", clip->loop_) ||
        !reader.Array(json, lines, "tracks", tracks, false) || !reader.Array(json, lines, "events", events, false))
        return nullptr;
    // The presence test tells a written negative length, which is a fault, from the -1 of an
    // absent one.
    if (json.contains("length") && length < 0) {
        reader.Fail(AnimationAssetReader::Member(lines, "length"), "a clip length below 0");
        return nullptr;
    }

    const JsonLines* trackLines = AnimationAssetReader::Member(lines, "tracks");
    // Starts at 0, so a clip with no length, tracks or events lasts 0 seconds. With a last key at
    // 1.5 and an event at 2 the derived length is 2.
    float lastKey = 0;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        ClipTrack track;
        if (!ReadTrack((*tracks)[i], AnimationAssetReader::Item(trackLines, i), reader, track)) return nullptr;
        // The steps are sorted by now, so the last one is also the latest.
        lastKey = std::max(lastKey, track.IsStepped() ? track.steps.back().time : track.curve.Keys().back().time);
        clip->tracks_.push_back(std::move(track));
    }
    const JsonLines* eventLines = AnimationAssetReader::Member(lines, "events");
    for (std::size_t i = 0; i < events->size(); ++i) {
        ClipEvent event;
        if (!ReadEvent((*events)[i], AnimationAssetReader::Item(eventLines, i), reader, event)) return nullptr;
        lastKey = std::max(lastKey, event.time);
        // Checked only against a written length, as a derived one grows to cover the event. An
        // event exactly at the end is accepted.
        if (length >= 0 && event.time > length) {
            reader.Fail(event.line, "an event at " + std::to_string(event.time) + " s lies past the clip's end");
            return nullptr;
        }
        clip->events_.push_back(std::move(event));
    }
    // Events at the same time keep their order in the file.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // Without a length the clip ends at its last key or event.
    clip->length_ = length >= 0 ? length : lastKey;
    return clip;
}

// Clips still held elsewhere live on through their shared pointers; the next Load of a name reads
// it afresh, failed names included.
void AnimationClip::ClearCache() { Cache().clear(); }

} // namespace engine
