#include "core/GlobalDebugGUI.h"

#include <cstdio>
#include <string>

#include "core/Global.h"
#include "engine/base/EngineState.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

using engine::DebugGui;
using engine::Input;

namespace {
// Captures built in one buffer each: the overlay allocates nothing per frame once it has run.
std::string& Caption() {
    static std::string text;
    return text;
}

// A float as the game's debug texts show it: "1", "0.5", "1e-06".
std::string_view FloatText(float value) {
    // The returned view points into this one buffer, so it must be used before the next call. %g
    // keeps six significant digits, so even "-1.17549e-38" fits.
    static char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
} // namespace

void GlobalDebugGUI::OnGUIScale(float size) {
    oldGUIMatrix = DebugGui::GuiMatrix();
    const auto w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    const float sx = w / (w > h ? 1920.0f : 1080.0f) * size;
    const float sy = h / 1080.0f * size;
    // Moved in by the safe area's left and top insets, so the overlay keeps clear of a notch.
    const engine::Rect safe = engine::Screen::SafeArea();
    const float left = safe.x, top = h - (safe.y + safe.height);
    DebugGui::SetGuiMatrix(
        engine::Matrix4x4::TRS({left + sx, top + sy, 0}, engine::Quaternion::Identity(), {sx, sy, 1}));
}

void GlobalDebugGUI::OnGUIScaleEnd() { DebugGui::SetGuiMatrix(oldGUIMatrix); }

void GlobalDebugGUI::GeneralDebug() {
    using engine::Time;
    if (DebugGui::Button("SLOW")) Time::SetTimeScale(Time::TimeScale() * 0.5f);
    std::string& caption = Caption();
    caption.assign("TIME: ");
    caption.append(FloatText(Time::TimeScale()));
    // A scale other than exactly 1 goes back to 1 first. The slow value is not 0, because SLOW and
    // FAST multiply and could never leave 0.
    if (DebugGui::Button(caption)) Time::SetTimeScale(Time::TimeScale() == 1.0f ? 0.000001f : 1.0f);
    if (DebugGui::Button("FAST")) Time::SetTimeScale(Time::TimeScale() * 2.0f);
    const engine::EventSystem* events = engine::EventSystem::current();
    if (const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr) {
        caption.assign("Current selection: ");
        caption.append(selected->name());
        DebugGui::Button(caption); // shows the selection; pressing it does nothing
    }
}

namespace {
// Whether the options have been drawn in the current World (EngineState) yet.
struct OptionsRun {
    bool started = false;
};
} // namespace

float GlobalDebugGUI::GUILayoutSlider(std::string_view text, float val, float min, float max) {
    DebugGui::BeginHorizontal();
    DebugGui::Label(text);
    const float value = DebugGui::HorizontalSlider(text, val, min, max, 100);
    DebugGui::Label(FloatText(val));
    DebugGui::EndHorizontal();
    return value;
}

void GlobalDebugGUI::GUIDebugOptions(std::span<const OptionsGUI> opts) {
    // A world's first draw starts with the button shown, no page open and the key up, whatever a world
    // before it left.
    if (bool& started = engine::EngineState::Of<OptionsRun>().started; !started) {
        started = true;
        optionsIndex = 0;
        keyDown = false;
    }
    const int pages = static_cast<int>(opts.size());
    // A page that is not there (the pages changed under it) reads as none.
    if (optionsIndex > pages) optionsIndex = 0;
    if (!Global::debugPrint.empty()) DebugGui::Label(Global::debugPrint);
    if (Global::debugMode) {
        if (optionsIndex >= 0) {
            DebugGui::BeginHorizontal();
            DebugGui::Space(50);
            std::string& caption = Caption();
            caption.assign("O:");
            if (optionsIndex != 0) caption.append(std::to_string(optionsIndex));
            if (DebugGui::Button(caption)) optionsIndex = (optionsIndex + 1) % (pages + 1);
            DebugGui::EndHorizontal();
        }
        if (optionsIndex > 0 && opts[static_cast<std::size_t>(optionsIndex - 1)])
            opts[static_cast<std::size_t>(optionsIndex - 1)]();
    }
    // Once a frame, as on the GUI's repaint.
    if (Input::GetKey("o")) {
        if (!keyDown) {
            if (Input::GetKey("left shift") || Input::GetKey("right shift")) optionsIndex = optionsIndex >= 0 ? -1 : 0;
            else optionsIndex = Global::FullMod(optionsIndex + 1, pages + 1);
        }
        keyDown = true;
    } else {
        keyDown = false;
    }
    Global::debugPrint.clear();
}

void GlobalDebugGUI::GeneralTouchInput(int& numTouches, engine::Vector3& touch) {
    numTouches = 0;
    if (Input::TouchCount() > 0) {
        numTouches = Input::TouchCount();
        const engine::Vector2 p = Input::GetTouch(0).position;
        touch = {p.x, p.y, 0};
    }
    if (Input::GetMouseButton(0)) {
        ++numTouches;
        const engine::Vector2 p = Input::MousePosition();
        touch = {p.x, p.y, 0};
    }
}

void GlobalDebugGUI::VRTestControls() {
    if (!Input::GetKey("left alt")) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Transform* t = cam->transform();
    // Vertical movement turns about x, horizontal about y; at a rate of 2, an axis reading of 0.5
    // adds 1 degree.
    const engine::Vector3 turn{Global::VR_CAM_CONTROL_RATE * Input::GetAxis("Mouse Y"),
                               Global::VR_CAM_CONTROL_RATE * Input::GetAxis("Mouse X"), 0};
    t->SetRotation(engine::Quaternion::Euler(t->eulerAngles() + turn));
}
