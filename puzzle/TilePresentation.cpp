/*
 * Keeps the one shared presentation pointer, which starts at the default and returns there on
 * null, so Current always has a target.
 */
#include "puzzle/TilePresentation.h"

#include "puzzle/TweenTilePresentation.h"

namespace {
TweenTilePresentation sDefault;
TilePresentation* sCurrent = &sDefault;
} // namespace

TilePresentation& TilePresentation::Current() { return *sCurrent; }

void TilePresentation::Install(TilePresentation* presentation) { sCurrent = presentation ? presentation : &sDefault; }
