#pragma once
// An animation state machine as an asset: ordered trigger and bool parameters, states that each play
// a clip at a speed, a default state, and transitions from one state or from any state on parameter
// conditions, optionally waiting for an exit time. Read-only and shared by every animator that uses
// it; each Animator holds its own parameter values and current state. The file format is in
// assets/README.md ("Animation controllers and clips").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class ParameterType : std::uint8_t {
    Trigger,
    Bool
};

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    bool defaultValue = false; // bools only; triggers start clear
};

struct AnimatorCondition {
    int parameter = 0; // index into the controller's parameters
    bool value = true; // a bool must equal it; a trigger must be set
};

struct AnimatorTransition {
    int to = 0; // index into the states
    std::vector<AnimatorCondition> conditions;
    // Normalised time of the current state from which the transition may fire; below 0 for none. On a
    // looping state it fires when the time first reaches it and then each time a loop passes it again.
    float exitTime = -1;
    int line = 1;

    bool HasExitTime() const { return exitTime >= 0; }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // null: an empty state that only counts time
    float speed = 1;
    std::vector<AnimatorTransition> transitions; // in file order
};

class AnimatorController {
public:
    // Reads and checks the named controller asset (and the clip assets it names), once: later calls
    // share the first result. Null (after "file:line: reason" in the log) when it is missing or refused.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
    // The same for text from elsewhere; source names it in log lines. Not cached.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& source);
    // Forgets every loaded controller and clip; animators keep the ones they hold.
    static void ClearCache();

    const std::string& Source() const { return source_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    // Checked before the state's own transitions, in file order.
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState_; }
    int DefaultState() const { return defaultState_; }

    // -1 when there is none of that name.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    bool Read(const nlohmann::json& json, const JsonLines* lines, const AnimationAssetReader& reader);
    bool ReadState(const nlohmann::json& json, const JsonLines* lines, const AnimationAssetReader& reader);
    bool ReadTransition(const nlohmann::json& json, const JsonLines* lines, const AnimationAssetReader& reader);

    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    int defaultState_ = 0;
};

} // namespace engine
