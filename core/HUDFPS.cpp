/*
 * Update counts frames and renews the text and colour when an interval closes; OnGUI draws the
 * latest result.
 */
#include "core/HUDFPS.h"

#include "core/Global.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/device/Screen.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

void HUDFPS::RegisterType() {
    engine::TypeRegistry::Register<HUDFPS>("HUDFPS").Field("updateInterval", &HUDFPS::updateInterval);
}

// From the default 0 the first counted frame would close an interval by itself.
void HUDFPS::Start() { timeleft = updateInterval; }

void HUDFPS::Update() {
    if (!Global::debugMode) return;
    float fps = 0;
    if (!CountFrame(engine::Time::DeltaTime(), engine::Time::TimeScale(), fps)) return;
    FormatRate(fps, fpsText);
    fpsColor = fps < 30.0f ? kYellow : kGreen;
}

void HUDFPS::OnGUI() {
    if (fpsText.empty()) return;
    // At (400, 0) from the top left of the screen's safe part, clear of a notch.
    const engine::Rect safe = engine::Screen::SafeArea();
    // The safe area is measured from the bottom, the label from the top: height 1000 with a safe
    // part from 0 to 950 gives 50.
    const float top = static_cast<float>(engine::Screen::Height()) - (safe.y + safe.height);
    engine::DebugGui::Label({safe.x + 400, top, 100, 50}, fpsText, fpsColor);
}
