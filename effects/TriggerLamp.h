#pragma once
// Shows a trigger's state on a lamp: the lamp object is on while the trigger holds what it looks for.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class TriggerState;
namespace engine {
class GameObject;
}

class TriggerLamp : public engine::Component {
public:
    engine::Ref<TriggerState> trigger;
    engine::Ref<engine::GameObject> lamp;

    static void RegisterType();

protected:
    void LateUpdate() override;
};
