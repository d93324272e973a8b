/*
 * Puts the screen in its starting state, then polls touches and the key every frame to toggle it.
 */
#include "core/DebugSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void DebugSystem::RegisterType() {
    engine::TypeRegistry::Register<DebugSystem>("DebugSystem")
        .Field("debugScreen", &DebugSystem::debugScreen)
        .Field("startActive", &DebugSystem::startActive);
}

using engine::Input;

void DebugSystem::Awake() {
    if (engine::GameObject* screen = debugScreen.Get()) screen->SetActive(startActive);
}

void DebugSystem::Update() {
    engine::GameObject* screen = debugScreen.Get();
    if (!screen) return;
    const int touches = Input::TouchCount();
    // Lifting below three fingers while the screen is off restarts the count.
    if (touches < 3 && !screen->activeSelf()) tapCount = 0;
    if (touches == 4 && Input::GetTouch(touches - 1).phase == engine::TouchPhase::Began) ++tapCount;
    if (tapCount == kGestureTaps || Input::GetKeyDown("d")) {
        screen->SetActive(!screen->activeSelf());
        // Stepping back to 7 stops a toggle on every following frame, yet lets one more tap reach
        // 8 again.
        tapCount = kGestureTaps - 1;
    }
}
