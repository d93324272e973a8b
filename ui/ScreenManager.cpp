/*
 * Switches named screens on and off, at once or behind a covering overlay. Awake indexes both
 * groups by object name, and requests find their screen through GetScreen. A plain ShowScreen
 * passes through ShowAScreen straight to ShowScreenFinal. With a transition, ShowAScreen sets
 * transitioning and sends "TransitionIn", Trigger_TransitionOn swaps the screens, and
 * Trigger_TransitionOff removes the overlay and clears the flag. When something is to be hidden,
 * SendTrigger's answer decides between an animated exit and a plain SetActive(false).
 */
#include "ui/ScreenManager.h"

#include "core/Global.h"
#include "engine/anim/Animator.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/ImageLoaderManager.h"

// ShowScreen is overloaded, so the cast picks the form that takes only a name; without it the
// member pointer would be ambiguous.
void ScreenManager::RegisterType() {
    engine::TypeRegistry::Register<ScreenManager>("ScreenManager")
        .Field("useAutoTransition", &ScreenManager::useAutoTransition)
        .Field("useTransitionAtStart", &ScreenManager::useTransitionAtStart)
        .Field("forceOnAtStart", &ScreenManager::forceOnAtStart)
        .Field("transitionScreen", &ScreenManager::transitionScreen)
        .Field("screens", &ScreenManager::screens)
        .Field("singleScreens", &ScreenManager::singleScreens)
        .Method("ShowScreen", static_cast<void (ScreenManager::*)(const std::string&)>(&ScreenManager::ShowScreen))
        .Method("TransitionOut", &ScreenManager::TransitionOut)
        .Method("TransitionForward", &ScreenManager::TransitionForward)
        .Method("TransitionBackward", &ScreenManager::TransitionBackward)
        .Method("HideScreens", &ScreenManager::HideScreens)
        .Method("HideAllSingleScreens", &ScreenManager::HideAllSingleScreens)
        .Method("HideAllScreens", &ScreenManager::HideAllScreens)
        .Method("ButtonPressLog", &ScreenManager::ButtonPressLog);
}

namespace {

engine::Animator* AnimatorOf(engine::GameObject* obj) { return obj ? obj->GetComponent<engine::Animator>() : nullptr; }

} // namespace

void ScreenManager::Awake() {
    // The message is built even when the assertion holds, hence the null check on sInst inside it.
    Global::Assert(sInst == nullptr,
                   "Singleton fail. Instance already exists: " + (sInst ? sInst->ToString() : std::string()));
    sInst = this;

    Register(screens, screenDict);
    Register(singleScreens, singleScreenDict);
    // Must follow both Register calls, which switch off every listed screen, this one included if
    // it is listed. It does not become currentScreen.
    if (engine::GameObject* keep = forceOnAtStart.Get()) keep->SetActive(true);

    engine::Animator* overlay = transitionScreen.Get();
    if (!overlay) return;
    if (useTransitionAtStart) {
        overlay->gameObject()->SetActive(true);
        if (!SendTrigger(overlay, "TransitionOn"))
            Global::DebugLogWarning("Add a TransitionOn trigger to transition to start it enabled");
    } else {
        overlay->gameObject()->SetActive(false);
    }
}

// Indexes one group by object name and switches its screens off. Empty refs are skipped.
void ScreenManager::Register(const std::vector<engine::Ref<engine::GameObject>>& group,
                             std::map<std::string, engine::Ref<engine::GameObject>, std::less<>>& dict) {
    for (const engine::Ref<engine::GameObject>& ref : group) {
        engine::GameObject* screen = ref.Get();
        if (!screen) continue;
        // The first of a name wins: a look-up must not change with the order of a later duplicate.
        if (!dict.emplace(screen->name(), ref).second)
            Global::DebugLogWarning("ScreenManager: screen name registered twice: " + screen->name());
        // Runs for a repeated name too, so every listed screen starts switched off.
        screen->SetActive(false);
    }
}

// Looks in screens first and singleScreens second, so a name in both finds the one in screens. An
// empty name is a valid way to say "no screen" and gives null quietly; an unknown one asserts.
// Null can also mean that the object is gone, so callers check the result.
engine::GameObject* ScreenManager::GetScreen(const std::string& screenName) const {
    if (screenName.empty()) return nullptr;
    if (auto it = screenDict.find(screenName); it != screenDict.end()) return it->second.Get();
    if (auto it = singleScreenDict.find(screenName); it != singleScreenDict.end()) return it->second.Get();
    Global::Assert(false, "Failed to find screen: " + screenName);
    return nullptr;
}

// Tells whether the screen's own switch is on; an inactive parent does not change the answer.
bool ScreenManager::IsScreenActive(const std::string& screen) const {
    engine::GameObject* obj = GetScreen(screen);
    return obj && obj->activeSelf();
}

// Having no animator is allowed and passes; only one that is present but disabled asserts.
void ScreenManager::AssertEnabled(const engine::Animator* animator) {
    if (animator) Global::Assert(animator->enabled(), "Disabled animator!!! >>> " + animator->gameObject()->name());
}

// False means nothing was sent because the parameter is missing. Callers rely on that to fall back
// to switching the object directly, so the answer must not be true unless the trigger was set.
bool ScreenManager::SendTrigger(engine::Animator* animator, const char* trigger) {
    if (!Global::AnimatorHasParameter(animator, trigger)) return false;
    AssertEnabled(animator);
    animator->SetTrigger(trigger);
    return true;
}

bool ScreenManager::SendTrigger(engine::GameObject* obj, const char* trigger) {
    return SendTrigger(AnimatorOf(obj), trigger);
}

// Does the actual swap. With hideOthers, every other active member of screens is sent out first;
// singleScreens are not walked. For an empty name screen is null, so no member is spared and all
// of them are hidden.
void ScreenManager::ShowScreenFinal(const std::string& newScreen, bool hideOthers, bool setAsCurrent) {
    engine::GameObject* screen = GetScreen(newScreen);
    if (hideOthers) {
        for (const engine::Ref<engine::GameObject>& ref : screens) {
            engine::GameObject* other = ref.Get();
            if (other && other != screen && other->activeSelf()) HideScreenSingle(other->name(), true);
        }
    }
    // An empty name resets currentScreen whatever setAsCurrent says, which is how HideScreens
    // leaves no current screen.
    if (newScreen.empty()) {
        currentScreen.Reset();
        return;
    }
    // An unknown name has asserted in the look-up; the rest of the request (a transition's end above all)
    // goes on without it.
    if (!screen) return;

    // A screen without a "Show" trigger is still shown by this line alone; the trigger only adds
    // its animation.
    screen->SetActive(true);
    if (SendTrigger(screen, "Show")) {
        Global::DebugLog("Triggering Show: " + newScreen);
    } else {
        Global::DebugLog("No Show parameter on: " + newScreen);
        if (engine::Animator* animator = AnimatorOf(screen))
            Global::DebugLog("Parameter count: " + std::to_string(animator->Parameters().size()));
    }
    // When not set as current, the earlier screen stays the one that TransitionForward and
    // TransitionBackward send out next.
    if (setAsCurrent) currentScreen = screen;
}

// Sends "Off" when the screen leaves because another replaces it and "Hide" when it is closed by
// itself. currentScreen is not changed here.
void ScreenManager::HideScreenSingle(const std::string& newScreen, bool transitioned) {
    engine::GameObject* screen = GetScreen(newScreen);
    Global::DebugLog(" === Hide Screen SINGLE: " + newScreen);
    if (!screen) return;
    // With the trigger the screen stays on: its clip ends hidden and switches it off.
    if (!SendTrigger(screen, transitioned ? "Off" : "Hide")) screen->SetActive(false);
}

// With instant, the screen goes off without any trigger, so no exit clip plays.
void ScreenManager::HideScreenSingle(const std::string& newScreen, bool transitioned, bool instant) {
    if (!instant) {
        HideScreenSingle(newScreen, transitioned);
        return;
    }
    if (engine::GameObject* screen = GetScreen(newScreen)) screen->SetActive(false);
    Global::DebugLog(" === Hide Screen SINGLE: " + newScreen);
}

void ScreenManager::HideAllSingleScreens() {
    for (const engine::Ref<engine::GameObject>& ref : singleScreens)
        if (engine::GameObject* screen = ref.Get()) HideScreenSingle(screen->name(), false, true);
}

void ScreenManager::HideScreens() { ShowScreenFinal("", true, false); }

void ScreenManager::HideAllScreens() {
    HideScreens();
    HideAllSingleScreens();
}

// Sends "On" where ShowScreenFinal sends "Show", and ignores whether the trigger exists, as the
// screen is already on. Other screens stay as they are, and an empty name leaves currentScreen
// alone.
void ScreenManager::ForceShowScreen(const std::string& screenName, bool setAsCurrent) {
    engine::GameObject* screen = GetScreen(screenName);
    if (!screen) return;
    screen->SetActive(true);
    SendTrigger(screen, "On");
    if (setAsCurrent) currentScreen = screen;
}

// Neither path hides other screens: forceInstant chooses the "On" trigger, otherwise "Show" is
// used.
void ScreenManager::ShowScreenSingle(const std::string& newScreen, bool setAsCurrent, bool forceInstant) {
    Global::DebugLog(" === Show Screen SINGLE: " + newScreen);
    if (forceInstant) ForceShowScreen(newScreen, setAsCurrent);
    else ShowScreenFinal(newScreen, false, setAsCurrent);
}

// Shows or hides one screen, after a wait if delay is positive. If the wait cannot be started,
// control falls through and the change happens at once.
void ScreenManager::ShowScreenSingle(bool show, const std::string& newScreen, bool setAsCurrent, bool forceInstant,
                                     float delay) {
    if (delay > 0 && StartDelayed(DelayedShowScreenSingleCR(show, newScreen, setAsCurrent, forceInstant, delay)))
        return;
    if (show) ShowScreenSingle(newScreen, setAsCurrent, forceInstant);
    else HideScreenSingle(newScreen, setAsCurrent, forceInstant);
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle by the time the wait ends.
engine::Routine ScreenManager::DelayedShowScreenSingleCR(bool show, std::string newScreen, bool setAsCurrent,
                                                         bool forceInstant, float delay) {
    co_await engine::WaitSeconds(delay);
    // The delay of 0 sends the second pass straight to the change instead of starting another
    // wait.
    ShowScreenSingle(show, newScreen, setAsCurrent, forceInstant, 0);
}

void ScreenManager::ShowScreen(const std::string& newScreen) { ShowAScreen(newScreen, false, false); }

void ScreenManager::ShowScreen(const std::string& newScreen, bool transition, float delay) {
    if (delay != 0) {
        Global::DebugLog(" === Show Screen Delayed: " + newScreen);
        if (StartDelayed(DelayedShowScreenCR(newScreen, transition, delay))) return;
    }
    ShowAScreen(newScreen, transition, false);
}

// Holds its own copy of the name across the wait, then repeats the request with delay 0 so that it
// is carried out directly.
engine::Routine ScreenManager::DelayedShowScreenCR(std::string newScreen, bool transition, float delay) {
    // Set as the routine starts, so a later delayed request without transition clears it again.
    delayedTransition = transition;
    co_await engine::WaitSeconds(delay);
    ShowScreen(newScreen, transition, 0);
}

// Answers whether the routine was started. On false the caller must carry out the request itself,
// as both callers do by going on to their immediate path.
bool ScreenManager::StartDelayed(engine::Routine routine) {
    // The scheduler drops a routine of an inactive owner unrun; the request would be lost without a word.
    if (engine::RoutineScheduler::Current() && gameObject()->activeInHierarchy() &&
        engine::StartRoutine(this, std::move(routine)))
        return true;
    Global::DebugLogWarning("ScreenManager: cannot wait for a delayed screen; it is switched at once");
    return false;
}

// Without a transition the screens swap here and the overlay is not touched. With one, the name is
// stored and the swap waits for Trigger_TransitionOn, unless skipTransitionIn or a missing trigger
// brings it forward.
void ScreenManager::ShowAScreen(const std::string& newScreen, bool transition, bool skipTransitionIn) {
    Global::Assert(!(callbackOnTransitionOn && transitioning && !delayedTransition),
                   "Interrupting a transition with a callback");
    Global::DebugLog(" === Show Screen: " + newScreen);
    if (!transition) {
        ShowScreenFinal(newScreen, true, true);
        return;
    }
    // A transition already running wins and the new request is dropped. One that comes from a
    // delayed request gets through, because its routine has set delayedTransition; it then
    // replaces the target and clears that flag.
    if (transitioning && !delayedTransition) return;

    transitioning = true;
    delayedTransition = false;
    engine::Animator* overlay = transitionScreen.Get();
    AssertEnabled(overlay);
    if (overlay) overlay->gameObject()->SetActive(true);
    // Kept in a member because the swap may come frames later, when the caller's string may no
    // longer exist.
    transitionTargetScreen = newScreen;
    // Without an overlay that can cover, the screens swap at once rather than waiting for an event that
    // never comes.
    if (skipTransitionIn || !SendTrigger(overlay, "TransitionIn")) Trigger_TransitionOn();
}

// The middle of a transition, reached once the overlay covers or when there is nothing to wait
// for: swap the screens, start uncovering, then run the callback. With useAutoTransition off, the
// overlay stays until TransitionOut is called.
void ScreenManager::Trigger_TransitionOn() {
    ShowScreenFinal(transitionTargetScreen, true, true);
    // Cleared only after the swap, since ShowScreenFinal reads this same string by reference.
    transitionTargetScreen.clear();
    engine::Animator* overlay = transitionScreen.Get();
    AssertEnabled(overlay);
    // An overlay that cannot be sent "TransitionOut" would stay covering for good; it ends after the callback.
    const bool finishNow = useAutoTransition && !SendTrigger(overlay, "TransitionOut");

    if (callbackOnTransitionOn) {
        // Moved out first: the callback may set another one while it runs, which must not destroy the
        // function being run. What it sets is cleared with it.
        OnTransitionOn callback = std::move(callbackOnTransitionOn);
        // Moving from a function object does not guarantee that it is left empty, so it is emptied
        // explicitly.
        callbackOnTransitionOn = nullptr;
        // The screen just shown may hold pictures that were out of view.
        if (ImageLoaderManager* images = ImageLoaderManager::sInst) images->RefreshStatuses();
        // transitioning is still true here, so the callback runs before the transition ends even
        // when finishNow is set.
        callback();
        callbackOnTransitionOn = nullptr;
    }
    if (finishNow) Trigger_TransitionOff();
}

void ScreenManager::Trigger_TransitionOff() {
    // Stopped first, so no trigger sent during the transition survives into the next one.
    if (engine::Animator* overlay = transitionScreen.Get()) {
        overlay->StopPlayback();
        overlay->gameObject()->SetActive(false);
    }
    // Cleared even when there is no overlay; while it stays true, ShowAScreen turns away further
    // undelayed transitions.
    transitioning = false;
}

// Uncovers on request. If the trigger cannot be sent, a running transition ends here, as no clip
// would end it; with none running, nothing happens.
void ScreenManager::TransitionOut() {
    if (!SendTrigger(transitionScreen.Get(), "TransitionOut") && transitioning) Trigger_TransitionOff();
}

// A running transition counts as animating whatever the screen itself does. Otherwise the current
// screen's animator decides: a normalised time of 0.6 gives true, 1 or more gives false. With no
// manager, no animator or an inactive screen the answer is false.
bool ScreenManager::IsCurrentScreenAnimating() {
    if (!sInst) return false;
    if (sInst->transitioning) return true;
    engine::GameObject* screen = sInst->currentScreen.Get();
    engine::Animator* animator = AnimatorOf(screen);
    // The animator test also covers a missing screen, since AnimatorOf gives null for null; it has
    // to come before screen is used.
    if (!animator || !screen->activeInHierarchy()) return false;
    return animator->NormalisedTime() < 1;
}

// Moves directly between two screens with their own clips, without the overlay or the
// transitioning flag. The outgoing screen is currentScreen, so only screens made current take
// part; without a "ForwardOut" trigger it is switched off at once.
void ScreenManager::TransitionForward(const std::string& newScreen) {
    if (engine::GameObject* outgoing = currentScreen.Get()) {
        if (SendTrigger(outgoing, "ForwardOut")) {
            Global::DebugLog("ForwardOut: " + outgoing->name());
        } else {
            outgoing->SetActive(false);
            Global::DebugLog("ForwardOut OFF: " + outgoing->name());
        }
    }
    engine::GameObject* incoming = GetScreen(newScreen);
    // The outgoing screen has already been sent out by now, and currentScreen still refers to it.
    if (!incoming) return;
    incoming->SetActive(true);
    if (SendTrigger(incoming, "ForwardIn")) Global::DebugLog("ForwardIn: " + newScreen);
    currentScreen = incoming;
}

// Mirrors TransitionForward with the "Backward" triggers. The incoming animator is kept in a
// variable so that the warning can name it; the screen becomes current even if "BackwardIn" is not
// sent.
void ScreenManager::TransitionBackward(const std::string& newScreen) {
    if (engine::GameObject* outgoing = currentScreen.Get()) {
        if (SendTrigger(outgoing, "BackwardOut")) {
            Global::DebugLog("BackwardOut: " + outgoing->name());
        } else {
            Global::DebugLog("BackwardOut OFF: " + outgoing->name());
            outgoing->SetActive(false);
        }
    }
    engine::GameObject* incoming = GetScreen(newScreen);
    if (!incoming) return;
    incoming->SetActive(true);
    engine::Animator* animator = AnimatorOf(incoming);
    if (SendTrigger(animator, "BackwardIn")) Global::DebugLog("BackwardIn: " + newScreen);
    else
        Global::DebugLogWarning("TransitionBackwardIn didn't work - Animator: " +
                                (animator ? animator->ToString() : std::string()));
    currentScreen = incoming;
}

// Polls once a frame and switches the object off when its animation has played through: with
// readings of 0.4, 0.9 and 1.02 it goes off at the third.
engine::Routine ScreenManager::TurnOffWhenAnimFinished(engine::Animator* animation) {
    // The object may be destroyed between frames, so the routine holds a Ref and fetches the
    // pointer anew after each wait.
    engine::Ref<engine::Animator> watched = animation;
    // Gives the animation one frame before its time is first read.
    co_await engine::WaitFrames(1);
    for (;;) {
        engine::Animator* animator = watched.Get();
        if (!animator) co_return;
        if (animator->NormalisedTime() >= 1) {
            animator->gameObject()->SetActive(false);
            co_return;
        }
        co_await engine::WaitFrames(1);
    }
}

// With no object given, the line is logged with an empty name.
void ScreenManager::ButtonPressLog(engine::GameObject* selected) {
    Global::DebugLog("Button: " + (selected ? selected->name() : std::string()));
}
