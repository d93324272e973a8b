#pragma once
// The immediate-mode debug overlay, on Dear ImGui. Once a frame (the debug-overlay slot, after the
// render) it feeds the library this frame's input snapshot (the first touch stands for the mouse, so
// scripted input drives it headless), runs every GUI pass (GuiBehaviour) and turns what they drew into
// a draw list in screen pixels that the renderer puts over the frame (Graphics::DrawFrame); the null
// renderer only records it. While it draws, the frames keep running and each is drawn; with no pass
// enabled the overlay does nothing and draws nothing, and still frames are skipped again.
//
// Widgets lay out top to bottom from the top left of the GUI space; the GUI matrix maps GUI space to the
// screen (top-left origin, y down), as a phone's debug GUI does. Each pass, and each change of the matrix
// inside one, starts its own transparent window, so every window is drawn and hit through one matrix.
#include <cstddef>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

class DrawList;
class GuiBehaviour;

class DebugGui {
public:
    DebugGui() = delete;

    // Phase 10: one frame of the overlay.
    static void Frame();
    // What the last frame drew, in screen pixels from the bottom left; empty when nothing was open.
    static const DrawList& Draws();
    // The last frame drew something: a frame that shows it is not a still frame.
    static bool HasContent();

    // Widgets, for use inside OnGUI. Buttons answer true in the frame the press is released over them.
    static bool Button(std::string_view text);
    static void Label(std::string_view text);
    // A label placed at rect (GUI space) in a colour, outside the layout; it takes no input.
    static void Label(Rect rect, std::string_view text, Color colour);
    // A slider of the given width; returns the value after this frame's input.
    static float HorizontalSlider(std::string_view id, float value, float min, float max, float width);
    // Widgets between these stand in one row.
    static void BeginHorizontal();
    static void EndHorizontal();
    // An empty gap: across in a row, down otherwise.
    static void Space(float pixels);

    // GUI space to the screen (top-left origin, y down).
    static const Matrix4x4& GuiMatrix();
    static void SetGuiMatrix(const Matrix4x4& matrix);

    // Where the last frame showed a widget with this text, in screen pixels from the bottom left (as
    // input positions are); false when it showed none. Tests and tools aim input with it.
    static bool FindWidget(std::string_view text, Rect& out);
    // The windows the last frame showed (a pass's backing, a placed label), in screen pixels from the
    // bottom left; none while closed. Tests check what the overlay covers with them.
    static std::size_t WindowCount();
    static Rect WindowRect(std::size_t index);

    static void Register(GuiBehaviour* pass);
    static void Unregister(GuiBehaviour* pass);
};

} // namespace engine
