/*
 * Reports its object's fire to SoundsController, one count in on enable and one out on disable.
 */
#include "audio/FireSoundTrigger.h"

#include "audio/SoundsController.h"
#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"

void FireSoundTrigger::RegisterType() { engine::TypeRegistry::Register<FireSoundTrigger>("FireSoundTrigger"); }

void FireSoundTrigger::OnEnable() {
    SoundsController* controller = SoundsController::sInst;
    if (!controller) {
        Global::DebugLogWarning("FireSoundTrigger on " + gameObject()->name() +
                                ": no SoundsController to count this fire");
        return;
    }
    controller->FireBurning(true);
    counted_ = true;
}

void FireSoundTrigger::OnDisable() {
    // Without this check, a fire that found no controller on enable would take away a count it
    // never added.
    if (!counted_) return;
    counted_ = false;
    if (SoundsController* controller = SoundsController::sInst) controller->FireBurning(false);
}
