#pragma once
// The heat debug view: while its option is on, each base cell of the running level's lowest grid level
// shows its heat of the last fixed step as an upright line from its base tile, the heat times the settings'
// debugHeatLevelViewScale long, in the level's darkRed; drawn by line renderers on objects below this one.
#include <vector>

#include "core/DebugOptionsPage.h"
#include "engine/base/Ref.h"

namespace engine {
class LineRenderer;
}
class TileLevel;

class HeatLevelView : public DebugOptionsPage {
public:
    static constexpr float kLineWidth = 0.06f; // world units: a cell is one

    engine::Ref<TileLevel> level; // the running level, set in the scene
    bool showHeatLevels = false;  // the debug option

    // Lays this frame's lines out from the cells' heat; cells without heat (or without a base tile) show none.
    void ShowHeatLevels();
    void OnOptionsGUI() override;
    // The lines drawn now; for tests.
    int VisibleLines() const;
    const std::vector<engine::Ref<engine::LineRenderer>>& Lines() const { return lines_; }

    static void RegisterType();

protected:
    void LateUpdate() override;

private:
    engine::LineRenderer* LineAt(std::size_t index);
    void HideFrom(std::size_t index);

    // Made as the level needs them and kept for the next frames.
    std::vector<engine::Ref<engine::LineRenderer>> lines_;
};
