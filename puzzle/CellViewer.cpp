/*
 * Draws a debug page that picks a cell by three sliders and prints its heat, tiles and walls. Each
 * drawing first runs OnValidate, which clamps the coordinates and fetches the cell, then offers
 * the sliders, and picks again if one moved. The text is therefore made from a cell that matches
 * the coordinates shown.
 */
#include "puzzle/CellViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Global.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/scene/TypeRegistry.h"
#include "puzzle/Tile.h"
#include "puzzle/TileCell.h"
#include "puzzle/TileLevel.h"

using engine::DebugGui;

namespace {

// An empty slot and a tile without a definition both read "-".
const char* TileName(const Tile* tile) { return tile && tile->def ? tile->def->name.c_str() : "-"; }

// A whole-number coordinate edited on a slider of the level's extent.
bool EditCoordinate(const char* axis, int& value, int extent) {
    const float edited = Global::GUILayoutSlider(axis, static_cast<float>(value), 0, static_cast<float>(extent - 1));
    // The slider works in floats, so the nearest whole number is taken: 2.6 picks 3, while 2.4
    // stays at 2 and counts as no edit.
    const int picked = static_cast<int>(std::lround(edited));
    if (picked == value) return false;
    value = picked;
    return true;
}

} // namespace

void CellViewer::RegisterType() {
    engine::TypeRegistry::Register<CellViewer>("CellViewer")
        .Field("cellX", &CellViewer::cellX)
        .Field("cellY", &CellViewer::cellY)
        .Field("cellZ", &CellViewer::cellZ)
        .Field("highlight", &CellViewer::highlight)
        .Field("level", &CellViewer::level);
}

void CellViewer::OnValidate() {
    TileLevel* running = level.Get();
    if (!running || !running->IsBuilt()) {
        // Dropping the pointer here keeps the page from reading a cell of a level that is no
        // longer built.
        selectedCell = nullptr;
        return;
    }
    cellX = std::clamp(cellX, 0, running->width() - 1);
    cellY = std::clamp(cellY, 0, running->height() - 1);
    cellZ = std::clamp(cellZ, 0, running->depth() - 1);
    selectedCell =
        running->GetTileCell({static_cast<float>(cellX), static_cast<float>(cellY), static_cast<float>(cellZ)});
}

void CellViewer::OnOptionsGUI() {
    DebugGui::Label("Cell viewer");
    OnValidate();
    TileLevel* running = level.Get();
    if (!selectedCell || !running) {
        DebugGui::Label("No running level");
        return;
    }
    bool edited = EditCoordinate("X", cellX, running->width());
    // The non-short-circuit |= matters: with || an edit on X would skip the calls that draw the Y
    // and Z sliders.
    edited |= EditCoordinate("Y", cellY, running->height());
    edited |= EditCoordinate("Z", cellZ, running->depth());
    // The pointer still names the cell picked before the sliders moved, so it has to be fetched
    // again before its contents are printed.
    if (edited) OnValidate();
    char text[160];
    std::snprintf(text, sizeof text, "Cell (%d, %d, %d): heat %.2f, sparked %d", cellX, cellY, cellZ,
                  static_cast<double>(selectedCell->cellHeatLevel), selectedCell->sparked);
    DebugGui::Label(text);
    using eCellType = TileDefCell::eCellType;
    // The buffer is used again for each line; snprintf cuts off long tile names at its size.
    std::snprintf(text, sizeof text, "Base %s, aux %s, item %s", TileName((*selectedCell)[eCellType::C_BASE]),
                  TileName((*selectedCell)[eCellType::C_AUX_BASE]), TileName((*selectedCell)[eCellType::C_ITEM]));
    DebugGui::Label(text);
    // The cell's own wall slots, as they are stored.
    auto wall = [&](TileDef::eDirection side) { return TileName(selectedCell->Wall(static_cast<int>(side))); };
    using eDirection = TileDef::eDirection;
    std::snprintf(text, sizeof text, "Wall slots N %s, E %s, S %s, W %s", wall(eDirection::NORTH),
                  wall(eDirection::EAST), wall(eDirection::SOUTH), wall(eDirection::WEST));
    DebugGui::Label(text);
}
