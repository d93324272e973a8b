#pragma once
// Start-up switches that turn their object off, once, when it starts, on the platform or device their
// name says. One class template; each switch is a named condition of it.
#include "engine/scene/Component.h"

enum class ePlatformCondition {
    EPC_ANDROID,      // the platform is Android
    EPC_DEVICE,       // a phone or tablet, not a desktop
    EPC_RUN,          // always, when the game runs
    EPC_NO_VIBRATION, // the device says it cannot vibrate
    EPC_IOS,          // the platform is iOS
    EPC_MASTER,       // never: a switch the editor's build settings would serve
    EPC_CLEAN_UI,     // never: the same
};

// Whether the condition holds on the machine the game runs on.
bool PlatformConditionHolds(ePlatformCondition condition);

template <ePlatformCondition Condition> class PlatformSwitch : public engine::Component {
protected:
    void Start() override {
        if (PlatformConditionHolds(Condition)) gameObject()->SetActive(false);
    }
};

using DisableOnAndroid = PlatformSwitch<ePlatformCondition::EPC_ANDROID>;
using DisableOnDevice = PlatformSwitch<ePlatformCondition::EPC_DEVICE>;
using DisableOnRun = PlatformSwitch<ePlatformCondition::EPC_RUN>;
using DisableOnNoVibration = PlatformSwitch<ePlatformCondition::EPC_NO_VIBRATION>;
using DisableOniOS = PlatformSwitch<ePlatformCondition::EPC_IOS>;
using DisableOnMaster = PlatformSwitch<ePlatformCondition::EPC_MASTER>;
using DisableOnCleanUI = PlatformSwitch<ePlatformCondition::EPC_CLEAN_UI>;

// Declares each switch under its name.
void RegisterPlatformSwitchTypes();
