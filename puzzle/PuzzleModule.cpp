#include "puzzle/PuzzleModule.h"

#include "effects/RegisterEffectsTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/render/RenderTypes.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TileMover.h"

void PuzzleModule::Register() {
    Tile::RegisterType();
    TileMover::RegisterType();
    TileLevel::RegisterType();
    // The tile templates are made of these as well: pictures, colliders and the fire's presentation.
    engine::RegisterRenderTypes();
    engine::RegisterPhysics2DTypes();
    RegisterEffectsTypes();
}
