#pragma once
// Clocks, input, layout, sound switches and the system language are process-wide; each game a test starts
// begins from their defaults, in English whatever the machine's locale.
#include "audio/SoundManager.h"
#include "core/CLog.h"
#include "core/Global.h"
#include "core/InputSystems.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemLanguage.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UILayout.h"

namespace gametest {

inline void ResetStatics() {
    engine::Tweens::KillAll();
    engine::Screen::Reset();
    InputSystems::Reset();
    SoundManager::SetSoundModeSFX(true);
    SoundManager::SetSoundModeMusic(true);
    engine::SystemLanguage::SetOverride("English");
    CLog::logText.clear();
    Global::optionsIndex = 0;
    Global::keyDown = false;
}

} // namespace gametest
