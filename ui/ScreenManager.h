#pragma once
// Switches the game's screens by object name. Main screens form one group of which one is shown at a
// time; single screens (pop-ups, parts of the head-up display) come and go one by one. A change of main
// screen can run behind the transition overlay: the overlay covers the screen, the screens swap, the
// caller's one-shot callback runs, and the overlay uncovers again. The overlay's clips report both moments
// through ScreenManagerHelper.
//
// Screens are driven by the triggers "Show", "On", "Hide" and "Off" when their animator has them and is
// live; otherwise they are switched on or off directly. The manager owns no screen: the scene does.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

class ScreenManager : public engine::SingleInstance<ScreenManager> {
public:
    using OnTransitionOn = std::function<void()>;

    // sInst (SingleInstance): set when its object wakes

    // Editor data.
    bool useAutoTransition = true;     // uncover as soon as the overlay has covered; else wait for TransitionOut
    bool useTransitionAtStart = false; // start with the overlay on and sent "TransitionOn"
    engine::Ref<engine::GameObject> forceOnAtStart;             // a start-up screen left on so it does not flash off
    engine::Ref<engine::Animator> transitionScreen;             // the overlay's animator; its object is the overlay
    std::vector<engine::Ref<engine::GameObject>> screens;       // main screens
    std::vector<engine::Ref<engine::GameObject>> singleScreens; // screens switched one by one

    // Run state.
    OnTransitionOn callbackOnTransitionOn; // runs once, at the next covered step
    std::string transitionTargetScreen;    // main screen the running transition shows; "" for none
    engine::Ref<engine::GameObject> currentScreen;
    bool transitioning = false;     // a transition has started and its overlay has not finished
    bool delayedTransition = false; // a delayed request with transition waits (one flag, not a count)
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> screenDict;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> singleScreenDict;

    // A main screen at once, without transition or delay.
    void ShowScreen(const std::string& newScreen);
    // A main screen, behind the overlay when transition is on, after delay scaled seconds unless delay is 0.
    void ShowScreen(const std::string& newScreen, bool transition, float delay);
    // The undelayed step of ShowScreen; skipTransitionIn runs the covered step at once.
    void ShowAScreen(const std::string& newScreen, bool transition, bool skipTransitionIn);
    void ShowScreenSingle(const std::string& newScreen, bool setAsCurrent, bool forceInstant);
    // Shows or hides one screen after delay scaled seconds when delay is above 0. Hiding passes
    // setAsCurrent as "transitioned" (the "Off" trigger) and forceInstant as "instant".
    void ShowScreenSingle(bool show, const std::string& newScreen, bool setAsCurrent, bool forceInstant, float delay);
    void HideScreenSingle(const std::string& newScreen, bool transitioned, bool instant);
    // The animated hide: "Off" when transitioned, else "Hide"; switched off when there is no such trigger.
    void HideScreenSingle(const std::string& newScreen, bool transitioned);
    void HideAllSingleScreens();
    void HideScreens();
    void HideAllScreens();
    void ForceShowScreen(const std::string& screenName, bool setAsCurrent);

    // Main group first; "" gives none quietly, an unknown name asserts and gives none.
    engine::GameObject* GetScreen(const std::string& screenName) const;
    // Whether the named screen's own active flag is on.
    bool IsScreenActive(const std::string& screen) const;
    // Also true while only a delayed request with transition waits.
    bool IsTransitioning() const { return transitioning || delayedTransition; }
    // A transition runs, or the current screen's animation has not reached its end.
    static bool IsCurrentScreenAnimating();

    void SetTransitionOnCallback(OnTransitionOn callback) { callbackOnTransitionOn = std::move(callback); }
    void TransitionOut();
    void Trigger_TransitionOn();  // the overlay has covered the screen
    void Trigger_TransitionOff(); // the overlay has finished uncovering

    void TransitionForward(const std::string& newScreen);
    void TransitionBackward(const std::string& newScreen);

    // Switches the animator's object off once its current state has played to its end.
    static engine::Routine TurnOffWhenAnimFinished(engine::Animator* animation);
    // Bound to buttons while debugging menus.
    void ButtonPressLog(engine::GameObject* selected);

    static void RegisterType();

protected:
    void Awake() override;

private:
    void Register(const std::vector<engine::Ref<engine::GameObject>>& group,
                  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>>& dict);
    void ShowScreenFinal(const std::string& newScreen, bool hideOthers, bool setAsCurrent);
    // Sends the trigger when the object's animator is live and has it; false when it was not sent.
    static bool SendTrigger(engine::GameObject* obj, const char* trigger);
    static bool SendTrigger(engine::Animator* animator, const char* trigger);
    static void AssertEnabled(const engine::Animator* animator);
    // Starts a delayed request; false when no routine can run it (no scheduler, manager inactive).
    bool StartDelayed(engine::Routine routine);
    engine::Routine DelayedShowScreenCR(std::string newScreen, bool transition, float delay);
    engine::Routine DelayedShowScreenSingleCR(bool show, std::string newScreen, bool setAsCurrent, bool forceInstant,
                                              float delay);
};
