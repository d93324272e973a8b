/*
 * Draws cell heat as vertical lines from a pool that grows on demand. Each LateUpdate either lays
 * the lines out again or hides them all. ShowHeatLevels hands out pool entries from the front and
 * hides the rest, so an entry belongs to no fixed cell and may serve another one in the next
 * frame.
 */
#include "puzzle/HeatLevelView.h"

#include "data/SystemVariables.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "puzzle/Tile.h"
#include "puzzle/TileCell.h"
#include "puzzle/TileLevel.h"

void HeatLevelView::RegisterType() {
    engine::TypeRegistry::Register<HeatLevelView>("HeatLevelView")
        .Field("level", &HeatLevelView::level)
        .Field("showHeatLevels", &HeatLevelView::showHeatLevels);
}

engine::LineRenderer* HeatLevelView::LineAt(std::size_t index) {
    // Covers two cases: an index past the end appends a new line, and an entry whose line has gone
    // is replaced in place, which keeps the other indices valid.
    while (lines_.size() <= index || !lines_[index]) {
        engine::GameObject* obj = engine::GameObject::Create("Heat line", transform());
        auto* line = obj->AddComponent<engine::LineRenderer>();
        line->SetPositionCount(2);
        line->startWidth = line->endWidth = kLineWidth;
        line->sortingLayerName = "Effects"; // over the tiles and their fire
        if (index < lines_.size()) lines_[index] = line;
        else lines_.emplace_back(line);
    }
    return lines_[index].Get();
}

void HeatLevelView::HideFrom(std::size_t index) {
    for (std::size_t i = index; i < lines_.size(); ++i)
        if (engine::LineRenderer* line = lines_[i].Get()) line->SetEnabled(false);
}

void HeatLevelView::ShowHeatLevels() {
    TileLevel* running = level.Get();
    // Stays 0 without a built level, so the final HideFrom then hides the whole pool.
    std::size_t used = 0;
    if (running && running->IsBuilt()) {
        const float scale = running->Settings().debugHeatLevelViewScale;
        for (int z = 0; z < running->depth(); ++z)
            for (int x = 0; x < running->width(); ++x) {
                TileCell* cell = running->GetTileCell({static_cast<float>(x), 0, static_cast<float>(z)});
                const Tile* base = cell ? (*cell)[TileDefCell::eCellType::C_BASE] : nullptr;
                const float length = cell ? cell->cellHeatLevel * scale : 0.0f;
                if (!base || length == 0.0f) continue;
                engine::LineRenderer* line = LineAt(used++);
                const engine::Vector3 from = base->transform()->position();
                line->SetPosition(0, from);
                line->SetPosition(1, from + engine::Vector3{0, length, 0});
                line->startColor = line->endColor = running->darkRed;
                line->SetEnabled(true);
            }
    }
    // Hides what an earlier frame left over: if five lines were shown and three are used now,
    // entries 3 and 4 go dark.
    HideFrom(used);
}

void HeatLevelView::LateUpdate() {
    if (showHeatLevels) ShowHeatLevels();
    else HideFrom(0);
}

void HeatLevelView::OnOptionsGUI() {
    engine::DebugGui::Label("Heat levels of the last fixed step");
    if (engine::DebugGui::Button(showHeatLevels ? "Heat lines: on" : "Heat lines: off"))
        showHeatLevels = !showHeatLevels;
}

int HeatLevelView::VisibleLines() const {
    int n = 0;
    // An entry can be empty once its line is destroyed, so it is tested before its state is read.
    for (const auto& line : lines_) n += line && line->enabled() ? 1 : 0;
    return n;
}
