/*
 * Gathers the pages anew at each enabling and wraps them as callbacks, which Global draws between
 * the calls that set and restore the GUI matrix.
 */
#include "core/DebugOptionsGUI.h"

#include "core/DebugOptionsPage.h"
#include "core/Global.h"
#include "engine/base/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void DebugOptionsGUI::RegisterType() {
    engine::TypeRegistry::Register<DebugOptionsGUI>("DebugOptionsGUI").Field("guiScale", &DebugOptionsGUI::guiScale);
}

void DebugOptionsGUI::OnEnable() {
    GuiBehaviour::OnEnable();
    std::vector<DebugOptionsPage*> found;
    gameObject()->GetComponentsInChildren(found);
    pages_.clear();
    for (DebugOptionsPage* page : found)
        pages_.emplace_back([ref = engine::Ref<DebugOptionsPage>(page)] {
            // Resolved at every draw: a page whose Ref gives null draws nothing but keeps its
            // number in the cycle.
            if (DebugOptionsPage* p = ref.Get()) p->OnOptionsGUI();
        });
}

void DebugOptionsGUI::OnGUI() {
    Global::OnGUIScale(guiScale);
    Global::GeneralDebug();
    Global::GUIDebugOptions(pages_);
    Global::OnGUIScaleEnd();
}
