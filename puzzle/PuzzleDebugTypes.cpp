/*
 * Hands registration on to each debug page's own RegisterType.
 */
#include "puzzle/PuzzleDebugTypes.h"

#include "puzzle/CellViewer.h"
#include "puzzle/HeatLevelView.h"

void PuzzleDebugTypes::Register() {
    CellViewer::RegisterType();
    HeatLevelView::RegisterType();
}
