#include "puzzle/PuzzleModule.h"

#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TileMover.h"

void PuzzleModule::Register() {
    Tile::RegisterType();
    TileMover::RegisterType();
    TileLevel::RegisterType();
}
