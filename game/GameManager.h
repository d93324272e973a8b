#pragma once
// The game's spine. So far it holds what the puzzle reaches it for: the single instance, the tuning settings,
// the running level, the move count and the per-kind counters of burning and destroyed tiles that the goals
// are measured by, with the reports that keep them. The state machine and its screens join it later.
#include <map>
#include <memory>

#include "data/SystemVariables.h"
#include "data/TileDef.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Tile;
class TileLevel;

class GameManager : public engine::Component {
public:
    static inline GameManager* sInst = nullptr; // set when its object wakes

    std::shared_ptr<const SystemVariables> sys; // the tuning settings, read through sInst by the puzzle
    engine::Ref<TileLevel> level;               // the running level
    int moveCount = 0;                          // moves made in the current level
    bool cheatActive = false;                   // debug cheat: moves are not counted
    std::map<TileDef::eTile, int> tileDestroyedCount; // per kind, in the current level
    std::map<TileDef::eTile, int> tilesBurningCount;  // per kind, burning now

    // Raised by each report after its counter changed and before the goal check (the fire-sound layering
    // and tests listen).
    engine::Event<Tile&, bool> onTileBurning;
    engine::Event<Tile&> onTileDestroyed;

    // After a push succeeded: counts it unless the cheat is on, then the goal check.
    void MoveSuccessful();
    // A tile started (+1) or stopped (-1) burning.
    void TileBurning(Tile& tile, bool burning);
    // A tile burnt out, exploded or flew off the board.
    void TileDestroyed(Tile& tile);
    void UpdateAndSuccessCheck();
    // The counters start new and empty each time a level is built.
    void ResetLevelCounters();

    static void RegisterType();

protected:
    void Awake() override { sInst = this; }
    void OnDestroy() override {
        if (sInst == this) sInst = nullptr;
    }
};
