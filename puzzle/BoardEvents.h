#pragma once
// What the board tells the rest of the game, and the sounds and effects it asks for. The puzzle only raises
// these and never reaches up: the game's managers subscribe when they wake and unsubscribe when they are
// destroyed, so a board with no manager at all (tests, benchmarks) plays exactly the same rules.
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

class BoardEvents {
public:
    // A tile started (true) or stopped (false) burning; a burn that ends and a tile that leaves the level
    // while burning both report false.
    static inline engine::Event<Tile&, bool> tileBurning;
    // A tile burnt out, exploded or flew off the board.
    static inline engine::Event<Tile&> tileDestroyed;

    // A sound with no position. A player that starts it writes the source it plays into `source`, which the
    // board keeps for a tile's live sound (a rocket's flight loop) and hands back to soundStopRequested.
    static inline engine::Event<const SoundDef&, engine::Ref<engine::GameObject>&> soundRequested;
    static inline engine::Event<const engine::Ref<engine::GameObject>&> soundStopRequested;

    // A flint struck a spark: its effect at a world position and rotation.
    static inline engine::Event<engine::Vector3, engine::Quaternion> sparkStruck;

    // A level was built: its board in world units, centred on the world origin (what the camera fits).
    static inline engine::Event<const engine::Bounds&> levelBuilt;

    // Asked before every push: a subscriber that knows the move budget is used up sets `available` false.
    // With no subscriber moves never run out.
    static inline engine::Event<bool&> movesAvailableQuery;
};
