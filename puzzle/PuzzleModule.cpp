#include "puzzle/PuzzleModule.h"

#include "engine/physics2d/Physics2DTypes.h"
#include "engine/render/RenderTypes.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TileMover.h"

void PuzzleModule::Register() {
    Tile::RegisterType();
    TileMover::RegisterType();
    TileLevel::RegisterType();
    // The tile templates are made of these as well: pictures and colliders. The fire's presentation on them
    // belongs to effects/, which registers its own types.
    engine::RegisterRenderTypes();
    engine::RegisterPhysics2DTypes();
}
