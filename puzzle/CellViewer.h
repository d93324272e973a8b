#pragma once
// An inspector of one cell of the running level, with a page of the debug options as its editor: sliders
// pick the cell (clamped to the level), and the page shows what the cell holds.
#include "core/DebugOptionsPage.h"
#include "engine/base/Ref.h"

class TileCell;
class TileLevel;

class CellViewer : public DebugOptionsPage {
public:
    int cellX = 0;
    int cellY = 0;
    int cellZ = 0;
    bool highlight = false; // kept for the data; nothing reads it
    // The picked cell of the running level; none without one. Valid until the level is built again, so the
    // page picks it afresh each time it is drawn.
    TileCell* selectedCell = nullptr;
    engine::Ref<TileLevel> level; // the running level, set in the scene

    // After an edit: the coordinates clamped to the level, and that cell picked.
    void OnValidate();
    void OnOptionsGUI() override;

    static void RegisterType();
};
