#include "game/GameManager.h"

#include <string>

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameProgressUIManager.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"

void GameManager::RegisterType() {
    engine::TypeRegistry::Register<GameManager>("GameManager")
        .Field("level", &GameManager::level)
        .Field("cheatActive", &GameManager::cheatActive);
}

void GameManager::MoveSuccessful() {
    if (!cheatActive) ++moveCount;
    UpdateAndSuccessCheck();
}

void GameManager::TileBurning(Tile& tile, bool burning) {
    int& count = tilesBurningCount[tile.def->tileType];
    count += burning ? 1 : -1;
    if (count < 0)
        Global::Assert(false, "Negative burning count on type: " + std::string(TileDef::TileKinds().Name(tile.def->tileType)));
    onTileBurning.Invoke(tile, burning);
    UpdateAndSuccessCheck();
}

void GameManager::TileDestroyed(Tile& tile) {
    ++tileDestroyedCount[tile.def->tileType];
    onTileDestroyed.Invoke(tile);
    UpdateAndSuccessCheck();
}

void GameManager::UpdateAndSuccessCheck() {
    // The state machine that acts on the answer comes with the game flow.
    if (GameProgressUIManager* progress = GameProgressUIManager::sInst) progress->UpdateActiveIndicators();
}

void GameManager::ResetLevelCounters() {
    moveCount = 0;
    tileDestroyedCount.clear();
    tilesBurningCount.clear();
}
