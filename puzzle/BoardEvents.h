#pragma once
// What a board tells the rest of the game, and the sounds and effects it asks for. Each TileLevel owns its
// own; the puzzle only raises them and never reaches up: the game's managers listen to the board they serve
// when they wake (BoardListener) and stop when they are destroyed, so a board with no manager at all (tests,
// benchmarks) plays exactly the same rules, and two boards never hear each other.
//
// Every event is raised on the main thread from inside the call that caused it (a fixed-step pass, a push,
// the build), so a handler may change the game's state before the board goes on; the board copes with a
// handler that clears or rebuilds the level.
#include "engine/base/Bounds.h"
#include "engine/base/Event.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"

namespace engine {
class GameObject;
}

class SoundDef;
class Tile;

struct BoardEvents {
    // A tile started (true) or stopped (false) burning; a burn that ends and a tile that leaves the level
    // while burning both report false.
    engine::Event<Tile&, bool> tileBurning;
    // A tile burnt out, exploded or flew off the board.
    engine::Event<Tile&> tileDestroyed;

    // A sound with no position. A player that starts it writes the source it plays into `source`, which the
    // board keeps for a tile's live sound (a rocket's flight loop) and hands back to soundStopRequested.
    engine::Event<const SoundDef&, engine::Ref<engine::GameObject>&> soundRequested;
    engine::Event<const engine::Ref<engine::GameObject>&> soundStopRequested;

    // A flint struck a spark: its effect at a world position and rotation.
    engine::Event<engine::Vector3, engine::Quaternion> sparkStruck;

    // A level was built: its board in world units, centred on the world origin (what the camera fits).
    engine::Event<const engine::Bounds&> levelBuilt;

    // Asked before every push: a subscriber that knows the move budget is used up sets `available` false.
    // With no subscriber moves never run out.
    engine::Event<bool&> movesAvailableQuery;
};
