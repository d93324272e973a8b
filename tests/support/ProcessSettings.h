#pragma once
// What the whole game keeps for the process rather than for an app: the display (set by the window and the
// command line before any app exists) and the language override (the command line's). A game a test starts
// begins from the display's defaults, in English whatever the machine's locale; everything else starts
// afresh with the test's own app.
#include "engine/device/Screen.h"
#include "engine/device/SystemLanguage.h"

namespace gametest {

inline void StartProcessSettings() {
    engine::Screen::Reset();
    engine::SystemLanguage::SetOverride("English");
}

} // namespace gametest
