#pragma once
// Global's immediate-mode debug operations, for GUI passes (GuiBehaviour::OnGUI): a scaled GUI space,
// time-scale buttons, a labelled slider, pages of debug options, a touch-or-mouse test input and a
// mouse-look camera control. Reached as Global::Name (Global derives from this).
#include <functional>
#include <span>
#include <string_view>

#include "engine/base/Vector3.h"
#include "engine/render/Matrix4x4.h"

class GlobalDebugGUI {
public:
    GlobalDebugGUI() = delete;

    // Draws one page of debug options.
    using OptionsGUI = std::function<void()>;

    static inline engine::Matrix4x4 oldGUIMatrix; // the GUI matrix OnGUIScale replaced
    static inline bool keyDown = false;           // the options key was held at the last frame
    // -1 hides the options button, 0 shows it without a page, k shows page k. Both start so in each world.
    static inline int optionsIndex = 0;

    // The GUI space scaled to the screen as if it were 1920 (landscape) or 1080 (portrait) wide and 1080
    // high, times size, and moved by the same amounts; OnGUIScaleEnd puts the old matrix back.
    static void OnGUIScale(float size);
    static void OnGUIScaleEnd();
    // "SLOW", "TIME: <scale>" (1 and almost 0 in turn), "FAST", and the UI's current selection.
    static void GeneralDebug();
    // A label, a 100-pixel slider from min to max and the value passed in, in one row; the slider's value.
    static float GUILayoutSlider(std::string_view text, float val, float min, float max);
    // The debug print, the options button "O:<page>" and the page shown; the key O steps through the
    // pages and Shift+O hides or shows the block.
    static void GUIDebugOptions(std::span<const OptionsGUI> opts);
    // The touches, plus one for a held mouse button; touch becomes the first touch's, then the mouse's,
    // position. Left as it was when there is neither.
    static void GeneralTouchInput(int& numTouches, engine::Vector3& touch);
    static void DebugKeys() {}
    // While Left Alt is held the main camera turns with the mouse.
    static void VRTestControls();
};
