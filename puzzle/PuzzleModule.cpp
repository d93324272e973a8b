#include "puzzle/PuzzleModule.h"

#include "puzzle/Tile.h"
#include "puzzle/TileAnimator.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TileMover.h"

void PuzzleModule::Register() {
    TileAnimator::RegisterType();
    Tile::RegisterType();
    TileMover::RegisterType();
    TileLevel::RegisterType();
}
