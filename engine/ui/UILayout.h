#pragma once
// The UI's pass over every root canvas: fit the canvas to the screen, size content to fit, arrange layout
// groups, place every rectangle at its anchors, and list the graphics in drawing order with what the
// canvas groups and masks above them say. Run() is phase 9 of the frame and ends with the frame's draw
// list; the event system runs the same pass without drawing before it casts rays (phase 3), so a press
// hits what the frame's changes so far have put on screen.
#include <vector>

#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class Graphic;
class Transform;

class UILayout {
public:
    struct Entry {
        Graphic* graphic; // valid for the frame the pass ran in
        UIDrawList::State state;
        bool blocksRaycasts = true;
        bool visible = true; // false for the graphic of a mask that is not shown
    };
    struct CanvasRange {
        Canvas* canvas;
        int first = 0, count = 0; // into Entries()
    };

    // Phase 9: the pass, then the draw list.
    static void Run();
    // The pass without drawing.
    static void UpdateGeometry();
    // The pass when none ran this frame or something was switched off since.
    static void EnsureGeometry();
    // Something that the last pass listed may be gone: the next EnsureGeometry runs the pass again.
    static void MarkDirty();

    static const UIDrawList& DrawList();
    static const std::vector<Entry>& Entries();
    static const std::vector<CanvasRange>& Canvases();
};

} // namespace engine
