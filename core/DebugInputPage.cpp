/*
 * Each drawing of the page reads the test input, runs the debug keys and camera controls, and
 * shows one line of text both on the page and in the console.
 */
#include "core/DebugInputPage.h"

#include <cstdio>

#include "core/CLog.h"
#include "core/Global.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/scene/TypeRegistry.h"

void DebugInputPage::RegisterType() { engine::TypeRegistry::Register<DebugInputPage>("DebugInputPage"); }

void DebugInputPage::OnOptionsGUI() {
    int touches = 0;
    Global::GeneralTouchInput(touches, touch_);
    Global::DebugKeys();
    Global::VRTestControls();
    char text[96];
    std::snprintf(text, sizeof text, "Input: %d at (%.0f, %.0f)", touches, static_cast<double>(touch_.x),
                  static_cast<double>(touch_.y));
    engine::DebugGui::Label(text);
    engine::DebugGui::Label("Left Alt + mouse turns the camera");
    // Dropped when no console is active and enabled.
    CLog::LogTextUpdate(text);
}
