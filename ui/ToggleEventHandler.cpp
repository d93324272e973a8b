/*
 * Reads the toggle's state once per change and runs the bound calls in list order, resolving each
 * target, component and method by type information just before its call. A binding that doesn't
 * resolve is skipped and the rest still run.
 */
#include "ui/ToggleEventHandler.h"

#include <vector>

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Toggle.h"

void ToggleEventHandler::RegisterType() {
    engine::TypeRegistry::Register<ToggleEventHandler>("ToggleEventHandler")
        .Field("thisToggle", &ToggleEventHandler::thisToggle)
        .Field("onToggleStateChanged", &ToggleEventHandler::onToggleStateChanged)
        .Method("HandleToggleValueChanged", &ToggleEventHandler::HandleToggleValueChanged);
}

void ToggleEventHandler::HandleToggleValueChanged() {
    if (!thisToggle) thisToggle = GetComponent<engine::Toggle>();
    engine::Toggle* toggle = thisToggle.Get();
    if (!toggle) {
        Global::DebugLogWarning("ToggleEventHandler: no toggle on " + gameObject()->name());
        return;
    }
    // Built before the loop, so every bool method gets the same state even if an earlier call
    // flips the toggle.
    engine::MethodArg state;
    state.kind = engine::ArgKind::Bool;
    state.boolValue = toggle->isOn();
    // Copied: a call may rebind this very list.
    const std::vector<engine::CallList::Call> calls = onToggleStateChanged.Calls();
    for (const engine::CallList::Call& call : calls) {
        engine::GameObject* target = call.target.Get();
        // Checked per call because an earlier one may have destroyed this target; the type is
        // tested before it is dereferenced.
        engine::Component* component =
            target && !target->IsDestroyed() && call.type ? target->GetComponent(*call.type) : nullptr;
        const engine::MethodInfo* method = component ? call.type->FindMethod(call.method) : nullptr;
        if (method) method->invoke(*component, method->argKind == engine::ArgKind::Bool ? state : call.arg);
    }
}
