/*
 * Decides whether a switch's condition holds and registers each switch as a component.
 * PlatformSwitch asks PlatformConditionHolds when its object starts, and a true answer turns that
 * object off.
 */
#include "core/PlatformSwitch.h"

#include "engine/device/Platform.h"
#include "engine/device/Vibrator.h"
#include "engine/scene/TypeRegistry.h"

bool PlatformConditionHolds(ePlatformCondition condition) {
    using engine::Platform;
    switch (condition) {
    case ePlatformCondition::EPC_ANDROID: return Platform::Current() == Platform::Kind::Android;
    case ePlatformCondition::EPC_DEVICE: return Platform::IsMobileDevice();
    case ePlatformCondition::EPC_RUN: return true;
    case ePlatformCondition::EPC_NO_VIBRATION: return !engine::Vibrator::HasVibrator();
    case ePlatformCondition::EPC_IOS: return Platform::Current() == Platform::Kind::IOS;
    // These two fall through to false, so their components still register and can sit in scenes
    // but leave their objects on.
    case ePlatformCondition::EPC_MASTER:
    case ePlatformCondition::EPC_CLEAN_UI: break;
    }
    return false;
}

// Each alias is a separate class, because the condition is a template argument, so each needs a
// registration of its own.
void RegisterPlatformSwitchTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<DisableOnAndroid>("DisableOnAndroid");
    TypeRegistry::Register<DisableOnDevice>("DisableOnDevice");
    TypeRegistry::Register<DisableOnRun>("DisableOnRun");
    TypeRegistry::Register<DisableOnNoVibration>("DisableOnNoVibration");
    TypeRegistry::Register<DisableOniOS>("DisableOniOS");
    TypeRegistry::Register<DisableOnMaster>("DisableOnMaster");
    TypeRegistry::Register<DisableOnCleanUI>("DisableOnCleanUI");
}
