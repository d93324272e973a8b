#pragma once
// Passes a UI toggle's new state on to the methods bound in onToggleStateChanged: a method that takes a
// bool gets the state, any other is called with the argument bound in the scene. Bound in the scene to the
// toggle's own change list. Listeners added from code are not run; code can watch the toggle itself.
#include "engine/base/Ref.h"
#include "engine/scene/CallList.h"
#include "engine/scene/Component.h"

namespace engine {
class Toggle;
}

class ToggleEventHandler : public engine::Component {
public:
    engine::Ref<engine::Toggle> thisToggle; // the object's toggle, found at the first change
    engine::CallList onToggleStateChanged;

    void HandleToggleValueChanged();

    static void RegisterType();
};
