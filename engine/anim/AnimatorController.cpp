/*
 * Reads a controller from JSON into parameters, states and transitions, and caches the result by
 * asset name. Load fetches the text and hands it to Parse, which fills a new object through Read
 * and gives it out only if every part was accepted. Names are resolved to indices while reading,
 * so the parts must be read in order: parameters and states before the transitions that refer to
 * them. The checks made here are what let Animator index states and parameters without testing
 * them again.
 */
#include "engine/anim/AnimatorController.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssetReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/JsonLines.h"

namespace engine {

namespace {

// The "from" of a transition that any state may take.
constexpr std::string_view kAnyState = "*";

// A static inside a function is built at its first use, so callers do not depend on the order in
// which globals are initialised.
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// Stops at the first fault. out may be partly filled by then, and the caller drops it.
bool ReadParameter(const nlohmann::json& j, const JsonLines* lines, const AnimationAssetReader& reader,
                   AnimatorParameter& out) {
    if (!reader.Object(j, lines, "a parameter", {"name", "type", "default"})) return false;
    std::string type;
    if (!reader.Text(j, lines, "name", out.name, true) || !reader.Text(j, lines, "type", type, true) ||
        !reader.Flag(j, lines, "default", out.defaultValue))
        return false;
    if (out.name.empty()) return reader.Fail(AnimationAssetReader::Member(lines, "name"), "an empty parameter name");
    if (type == "trigger") out.type = ParameterType::Trigger;
    else if (type == "bool") out.type = ParameterType::Bool;
    else
        return reader.Fail(AnimationAssetReader::Member(lines, "type"),
                           "parameter type \"" + type + "\" is neither \"trigger\" nor \"bool\"");
    // The key's presence is refused, whatever its value: even a default of false is a fault on a
    // trigger.
    if (out.type == ParameterType::Trigger && j.contains("default"))
        return reader.Fail(AnimationAssetReader::Member(lines, "default"), "a trigger has no default");
    return true;
}

} // namespace

// The index returned is what conditions store and what Animator uses for its values. Read refuses
// duplicate names, so there is at most one match.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// A failure is cached as null, so a missing or refused asset is not read, nor its fault logged, at
// every request. It is tried again after ClearCache.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string text;
    std::shared_ptr<const AnimatorController> controller =
        Resources::LoadText(name, text) ? Parse(text, name) : nullptr;
    cache.emplace(name, controller);
    return controller;
}

// Leaves the cache alone; source serves as the name in messages. The line table is scanned from
// the same text so that faults can be tied to their place in it.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& source) {
    nlohmann::json json;
    if (!Resources::ParseJson(text, source, json)) return nullptr;
    JsonLines lines = JsonLines::Scan(text);
    auto controller = std::make_shared<AnimatorController>();
    controller->source_ = source;
    if (!controller->Read(json, &lines, AnimationAssetReader(source))) return nullptr;
    return controller;
}

// Clips have a cache of their own, which must go too, or reloaded controllers would pick up the
// old clips. Animators that hold a controller keep it through their shared pointer.
void AnimatorController::ClearCache() {
    Cache().clear();
    AnimationClip::ClearCache();
}

// Returns false at the first fault and leaves the object partly filled, which is why Parse throws
// it away.
bool AnimatorController::Read(const nlohmann::json& json, const JsonLines* lines, const AnimationAssetReader& reader) {
    if (!reader.Object(json, lines, "a controller", {"parameters", "states", "default", "transitions"})) return false;
    const nlohmann::json* parameters = nullptr;
    const nlohmann::json* states = nullptr;
    const nlohmann::json* transitions = nullptr;
    std::string defaultName;
    if (!reader.Array(json, lines, "parameters", parameters, false) ||
        !reader.Array(json, lines, "states", states, true) ||
        !reader.Array(json, lines, "transitions", transitions, false) ||
        !reader.Text(json, lines, "default", defaultName, false))
        return false;

    const JsonLines* parameterLines = AnimationAssetReader::Member(lines, "parameters");
    for (std::size_t i = 0; i < parameters->size(); ++i) {
        const JsonLines* at = AnimationAssetReader::Item(parameterLines, i);
        AnimatorParameter parameter;
        if (!ReadParameter((*parameters)[i], at, reader, parameter)) return false;
        // Looked up before the parameter is added, since afterwards it would find itself.
        if (FindParameter(parameter.name) >= 0)
            return reader.Fail(at, "a second parameter named \"" + parameter.name + "\"");
        parameters_.push_back(std::move(parameter));
    }

    const JsonLines* stateLines = AnimationAssetReader::Member(lines, "states");
    // Animator looks up its current state without checking for an empty list, so there must be at
    // least one.
    if (states->empty()) return reader.Fail(stateLines, "a controller needs at least one state");
    for (std::size_t i = 0; i < states->size(); ++i)
        if (!ReadState((*states)[i], AnimationAssetReader::Item(stateLines, i), reader)) return false;

    // Tests for the key and not for an empty name, so a default of "" is reported as unknown.
    // Without the key defaultState_ keeps its initial value.
    if (json.contains("default")) {
        defaultState_ = FindState(defaultName);
        if (defaultState_ < 0)
            return reader.Fail(AnimationAssetReader::Member(lines, "default"),
                               "the default state \"" + defaultName + "\" is not a state");
    }

    // Read when all states are in place, so a transition may name states in any order, and adding
    // one to a state does not meet a list that is still growing.
    const JsonLines* transitionLines = AnimationAssetReader::Member(lines, "transitions");
    for (std::size_t i = 0; i < transitions->size(); ++i)
        if (!ReadTransition((*transitions)[i], AnimationAssetReader::Item(transitionLines, i), reader)) return false;
    return true;
}

bool AnimatorController::ReadState(const nlohmann::json& j, const JsonLines* lines,
                                   const AnimationAssetReader& reader) {
    if (!reader.Object(j, lines, "a state", {"name", "clip", "speed"})) return false;
    AnimatorState state;
    if (!reader.Text(j, lines, "name", state.name, true) || !reader.Number(j, lines, "speed", state.speed, false))
        return false;
    const JsonLines* nameLine = AnimationAssetReader::Member(lines, "name");
    // The any-state mark is barred as a name because a transition from it could not be told from
    // one that leaves such a state.
    if (state.name.empty() || state.name == kAnyState)
        return reader.Fail(nameLine, "a state cannot be named \"" + state.name + "\"");
    if (FindState(state.name) >= 0) return reader.Fail(nameLine, "a second state named \"" + state.name + "\"");
    if (state.speed < 0) return reader.Fail(AnimationAssetReader::Member(lines, "speed"), "a state speed below 0");

    // The clip may be left out, and Animator then times the state as 1 s long. A string names a
    // shared clip asset; an object is a clip written in place, read with this file's reader and
    // lines so that its faults point here.
    if (auto clip = j.find("clip"); clip != j.end()) {
        const JsonLines* clipLines = AnimationAssetReader::Member(lines, "clip");
        if (clip->is_string()) {
            // The clip's own faults are logged against its file; this line says who wanted it.
            state.clip = AnimationClip::Load(clip->get<std::string>());
            if (!state.clip)
                return reader.Fail(clipLines, "the clip \"" + clip->get<std::string>() + "\" could not be read");
        } else if (clip->is_object()) {
            state.clip = AnimationClip::FromJson(*clip, clipLines, reader);
            if (!state.clip) return false;
        } else {
            return reader.Fail(clipLines, "\"clip\" must be a clip asset name or a clip");
        }
    }
    states_.push_back(std::move(state));
    return true;
}

bool AnimatorController::ReadTransition(const nlohmann::json& j, const JsonLines* lines,
                                        const AnimationAssetReader& reader) {
    if (!reader.Object(j, lines, "a transition", {"from", "to", "conditions", "exitTime"})) return false;
    AnimatorTransition transition;
    transition.line = lines ? lines->line : 1;
    std::string from, to;
    const nlohmann::json* conditions = nullptr;
    if (!reader.Text(j, lines, "from", from, true) || !reader.Text(j, lines, "to", to, true) ||
        !reader.Array(j, lines, "conditions", conditions, false) ||
        !reader.Number(j, lines, "exitTime", transition.exitTime, false))
        return false;
    // Here -1 stands both for any state and for a name not found. The next check refuses the
    // second, so from there on a negative value means any state.
    int fromState = from == kAnyState ? -1 : FindState(from);
    if (from != kAnyState && fromState < 0)
        return reader.Fail(AnimationAssetReader::Member(lines, "from"), "\"" + from + "\" is not a state");
    transition.to = FindState(to);
    if (transition.to < 0)
        return reader.Fail(AnimationAssetReader::Member(lines, "to"), "\"" + to + "\" is not a state");
    // Judged only when the key is present, so that the field's initial value is not mistaken for a
    // bad entry.
    if (j.contains("exitTime") && transition.exitTime < 0)
        return reader.Fail(AnimationAssetReader::Member(lines, "exitTime"), "an exit time below 0");

    const JsonLines* conditionLines = AnimationAssetReader::Member(lines, "conditions");
    for (std::size_t i = 0; i < conditions->size(); ++i) {
        const nlohmann::json& c = (*conditions)[i];
        const JsonLines* at = AnimationAssetReader::Item(conditionLines, i);
        if (!reader.Object(c, at, "a condition", {"trigger", "bool", "value"})) return false;
        const bool isTrigger = c.contains("trigger");
        // Equal answers mean that both keys are there or neither is, and both cases are refused.
        if (isTrigger == c.contains("bool"))
            return reader.Fail(at, "a condition names one \"trigger\" or one \"bool\"");
        const char* key = isTrigger ? "trigger" : "bool";
        std::string name;
        AnimatorCondition condition;
        if (!reader.Text(c, at, key, name, true) || !reader.Flag(c, at, "value", condition.value)) return false;
        if (isTrigger && c.contains("value")) return reader.Fail(at, "a trigger condition takes no \"value\"");
        condition.parameter = FindParameter(name);
        ParameterType wanted = isTrigger ? ParameterType::Trigger : ParameterType::Bool;
        // The kind is compared as well as the name, so a bool listed under "trigger" is refused.
        // What is stored is a valid index, which Animator::Holds uses without a check.
        if (condition.parameter < 0 || parameters_[static_cast<std::size_t>(condition.parameter)].type != wanted)
            return reader.Fail(AnimationAssetReader::Member(at, key),
                               "\"" + name + "\" is not a " + key + " parameter");
        transition.conditions.push_back(condition);
    }
    // Without either it would fire every frame, so nothing else could ever play.
    if (transition.conditions.empty() && !transition.HasExitTime())
        return reader.Fail(lines, "a transition needs conditions or an exit time");

    // Each list keeps the order of the file, and Animator takes the first transition that holds,
    // so an earlier entry has priority over a later one in the same list.
    if (fromState < 0) anyState_.push_back(std::move(transition));
    else states_[static_cast<std::size_t>(fromState)].transitions.push_back(std::move(transition));
    return true;
}

} // namespace engine
