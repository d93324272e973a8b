/*
 * Update makes one UpdateFade step per frame and disables the component once that step reports
 * every target done; until then it asks for frames to keep coming. SetTarget only stores the goal
 * and enables the component, whereas ForceFade runs a step itself and so takes effect before it
 * returns.
 */
#include "ui/FadeController.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "ui/AlphaAccessor.h"

void FadeController::RegisterType() {
    engine::TypeRegistry::Register<FadeController>("FadeController")
        .Field("targets", &FadeController::targets)
        .Field("targetFade", &FadeController::targetFade)
        .Field("currSpeed", &FadeController::currSpeed)
        .Field("forceFade", &FadeController::forceFade)
        .Method("SetTarget", &FadeController::SetTargetAtCurrentSpeed)
        .Method("ForceFade", &FadeController::ForceFade);
}

void FadeController::Start() {
    if (targets.empty()) targets.emplace_back(gameObject());
}

void FadeController::Update() {
    if (UpdateFade(engine::Time::DeltaTime())) SetEnabled(false);
    else engine::FrameActivity::KeepAwake();
}

bool FadeController::UpdateFade(float delta) {
    bool allDone = true;
    for (const engine::Ref<engine::GameObject>& ref : targets) {
        engine::GameObject* target = ref.Get();
        AlphaAccessor* accessor = target ? target->GetComponent<AlphaAccessor>() : nullptr;
        if (target) Global::Assert(accessor != nullptr, "Need an AlphaAccessor on this object: " + target->name());
        // Nothing can ever move it: waiting on it would keep the controller on for good.
        if (!accessor) continue;
        // A forced target counts as arrived without being read back.
        if (forceFade) {
            accessor->SetAlpha(targetFade);
            continue;
        }
        const float current = accessor->alpha();
        if (targetFade > current)
            accessor->SetAlpha(std::clamp(std::min(current + currSpeed * delta, targetFade), 0.0f, 1.0f));
        else if (targetFade < current)
            accessor->SetAlpha(std::clamp(std::max(current - currSpeed * delta, targetFade), 0.0f, 1.0f));
        // Exact equality can be reached because the min and max above land on targetFade itself
        // instead of passing it. From 0.9 toward 1 at speed 2 and a delta of 0.1, the raw step
        // gives 1.1 and the min returns 1.
        if (accessor->alpha() != targetFade) allDone = false;
    }
    // The flag serves one pass only; the next step moves at currSpeed again.
    forceFade = false;
    return allDone;
}

void FadeController::SetTarget(float target, float speed) {
    targetFade = target;
    if (speed != -1) currSpeed = speed;
    SetEnabled(true);
}

void FadeController::ForceFade(float forcedFade) {
    targetFade = forcedFade;
    forceFade = true;
    // The forced branch ignores the delta, so 0 will do.
    UpdateFade(0);
}
