#pragma once
// Plays an AnimatorController on its object: holds the parameter values and the current state, moves
// between states as the parameters and exit times say, drives the clip's tracks on the object and its
// children and raises the clip's events on the object's components. AnimationSystem::Advance moves
// every live animator once a frame.
//
// Parameters can be set at any time; a trigger stays set until a transition that names it fires (or
// ResetTrigger). Transitions are instant and at most one fires per animator per frame, before the
// frame's time is added, so a trigger sent during Update shows its new state in the same frame.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/base/EnumLast.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimatedProperty;

class Animator : public Component {
public:
    enum class UpdateMode : std::uint8_t {
        Scaled,   // stands still at time scale 0
        Unscaled, // keeps moving while the game is paused (pause menus)
    };

    Animator() = default;
    ~Animator() override;

    // The registered fields. controller is an asset name, loaded when the animator wakes; to change it
    // later use SetController. speed multiplies every state's speed; below 0 (or not a number) it holds
    // the animation as 0 does.
    std::string controller;
    UpdateMode updateMode = UpdateMode::Scaled;
    bool keepStateOnDisable = false; // else switching off returns to the default state and clears the parameters
    float speed = 1;

    // Starts the controller from its default state with its parameters at their defaults. By name:
    // false (logged by the loader) when the asset is missing or refused, and the animator then has none.
    bool SetController(const std::string& assetName);
    void SetController(std::shared_ptr<const AnimatorController> asset);
    const AnimatorController* Controller() const { return controller_.get(); }

    // False, with an error line, when the controller has no parameter of that name and kind.
    bool SetTrigger(const std::string& name);
    bool ResetTrigger(const std::string& name);
    bool SetBool(const std::string& name, bool value);
    // A bool's value, or whether a trigger is set; false for a name that is not a parameter.
    bool GetBool(std::string_view name) const;

    // In the controller's order; empty unless the animator is enabled on an object that is active in
    // the hierarchy (and has a controller), which is how callers tell a live state machine.
    std::span<const AnimatorParameter> Parameters() const;
    bool HasParameter(std::string_view name) const;

    // "" without a controller.
    const std::string& CurrentStateName() const;
    // Time in the current state over its clip's length (1 s for an empty state or a clip of length 0).
    // It grows past 1 while a state that does not loop stays; on a looping state the whole part counts
    // the loops played.
    float NormalisedTime() const;
    // Jumps to the state at that normalised time (0 and up). Only layer 0 exists. The state's events from
    // that time on are raised as it plays, starting with the next advance.
    bool Play(const std::string& state, int layer = 0, float normalisedTime = 0);
    // Back to the default state with every parameter at its default (set triggers dropped), whatever
    // keepStateOnDisable says.
    void StopPlayback() { ResetToDefault(); }

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    // A clip track resolved on this animator's objects.
    struct TrackBinding {
        const ClipTrack* track = nullptr;
        Ref<GameObject> target; // empty when the path names no object: the track does nothing
        Ref<Component> sink;    // the component behind property, for the visual tracks
        AnimatedProperty* property = nullptr;
        std::size_t lastStep = SIZE_MAX; // stepped tracks write only when the key in force changes
    };
    // Where one state's tracks and events sit in bindings_ and eventReported_.
    struct StateSlot {
        std::size_t firstBinding = 0;
        std::size_t bindingCount = 0;
        std::size_t firstEvent = 0;
    };

    void Advance(float deltaTime);
    // The next advance can change its pose, raise an event or fire a transition.
    bool IsMoving() const;
    void EvaluateTransitions();
    bool Holds(const AnimatorTransition& transition, bool loops) const;
    void EnterState(int state, float normalisedTime);
    void ResetToDefault();
    // Each of these returns false once a call-out (an active flag, an event) has switched this animator
    // off, destroyed it or moved it to another state: the rest of the frame's work is then stale.
    bool Step(float seconds, const Ref<Animator>& self);
    bool ApplyPose(const StateSlot& slot, float clipTime, const Ref<Animator>& self, std::uint32_t epoch);
    bool RaiseEvents(const AnimationClip& clip, std::size_t firstEvent, float from, float to, bool includeFrom,
                     const Ref<Animator>& self, std::uint32_t epoch);
    bool StillOurs(const Ref<Animator>& self, std::uint32_t epoch) const;
    void Bind();
    void BindTrack(const AnimationClip& clip, const ClipTrack& track, TrackBinding& binding);
    void ReportBinding(const AnimationClip& clip, const ClipTrack& track, std::string_view reason);
    int ParameterOfType(const std::string& name, ParameterType type, const char* call) const;
    float StateLength() const;
    bool StateLoops() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::uint8_t> values_; // per parameter: a bool's value, or a trigger that is set
    int state_ = 0;
    float time_ = 0;               // seconds into the current loop (a state that does not loop has one long loop)
    int loops_ = 0;                // loops a looping state has finished; keeps time_ small so it never stalls
    float stepFromNorm_ = 0;       // normalised time before the last step: exit times on loops need the crossing
    bool startPending_ = true;     // the state's entry time has not been stepped over: events there are due
    std::uint32_t epoch_ = 0;      // bumped on every change of state that a call-out may cause
    int systemIndex_ = -1;         // slot in AnimationSystem while enabled and active
    bool bindingReported_ = false; // binding faults are logged once per controller, not at every enable
    std::vector<TrackBinding> bindings_;
    std::vector<StateSlot> slots_;
    std::vector<std::uint8_t> eventReported_; // a missing event method is logged once per event
};

template <> struct EnumLast<Animator::UpdateMode> { static constexpr auto value = Animator::UpdateMode::Unscaled; };

// Registers the anim module's component types; app start-up calls it once.
void RegisterAnimTypes();

} // namespace engine
