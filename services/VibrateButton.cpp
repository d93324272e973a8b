/*
 * Keeps the target images in step with the shared vibration setting: NextState changes and saves
 * the setting, then calls UpdateState, which only reads it, so Start and OnEnable can call it
 * again freely.
 */
#include "services/VibrateButton.h"

#include "core/Global.h"
#include "core/SerializeSystem.h"
#include "core/Vibration.h"
#include "engine/scene/TypeRegistry.h"

void VibrateButton::RegisterType() {
    engine::TypeRegistry::Register<VibrateButton>("VibrateButton")
        .Field("buttonStateImages", &VibrateButton::buttonStateImages)
        .Field("targets", &VibrateButton::targets)
        .Method("NextState", &VibrateButton::NextState)
        .Method("UpdateState", &VibrateButton::UpdateState);
}

void VibrateButton::NextState() {
    Vibration::SetUseVibration(!Vibration::UseVibration());
    SerializeSystem::Serialize(true);
    UpdateState();
    Vibration::Vibrate(); // only when it has just come on
}

void VibrateButton::UpdateState() {
    const std::size_t state = Vibration::UseVibration() ? 1 : 0;
    // The state is the index, so with a single picture off (0) is shown, while on (1) is logged
    // and leaves the images as they were.
    if (buttonStateImages.size() <= state) {
        Global::DebugLogError("VibrateButton: no picture for vibration " + std::string(state ? "on" : "off") + " on " +
                              gameObject()->name());
        return;
    }
    for (const engine::Ref<engine::Image>& target : targets)
        if (engine::Image* image = target.Get()) image->sprite = buttonStateImages[state];
}
