#pragma once
// Moves the alpha of a list of objects toward a target at a fixed speed, each through its AlphaAccessor,
// and switches itself off once every one has arrived. Runs on scaled time, so a pause holds it.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class FadeController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> targets; // its own object when left empty
    float targetFade = 0;
    float currSpeed = 1;    // alpha per second
    bool forceFade = false; // the next update writes targetFade at once

    // speed -1 keeps the current one. Switches the controller on.
    void SetTarget(float target, float speed);
    // The form scene data binds as "SetTarget" (a call list passes one argument): the speed set in the data.
    void SetTargetAtCurrentSpeed(float target) { SetTarget(target, -1); }
    // Every target to forcedFade now, whether or not the controller is on.
    void ForceFade(float forcedFade);
    // One step of delta seconds; true when every target holds targetFade.
    bool UpdateFade(float delta);

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
};
