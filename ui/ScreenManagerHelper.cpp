/*
 * Passes the overlay's two clip events, covered and uncovered, on to the ScreenManager instance,
 * which is looked up afresh at each event; when there is none, the event ends in a logged warning.
 */
#include "ui/ScreenManagerHelper.h"

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/ScreenManager.h"

void ScreenManagerHelper::RegisterType() {
    // The strings are the names under which the overlay's clip events reach these methods.
    engine::TypeRegistry::Register<ScreenManagerHelper>("ScreenManagerHelper")
        .Method("TransitionInFinish", &ScreenManagerHelper::TransitionInFinish)
        .Method("TransitionOutFinish", &ScreenManagerHelper::TransitionOutFinish);
}

void ScreenManagerHelper::TransitionInFinish() {
    if (ScreenManager* screens = ScreenManager::sInst) screens->Trigger_TransitionOn();
    else Global::DebugLogWarning("ScreenManagerHelper: the overlay has covered, but there is no ScreenManager");
}

void ScreenManagerHelper::TransitionOutFinish() {
    if (ScreenManager* screens = ScreenManager::sInst) screens->Trigger_TransitionOff();
    else Global::DebugLogWarning("ScreenManagerHelper: the overlay has uncovered, but there is no ScreenManager");
}
