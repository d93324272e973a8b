#include "game/GameProgressUIManager.h"

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameManager.h"
#include "puzzle/TileLevel.h"

void GameProgressUIManager::RegisterType() {
    engine::TypeRegistry::Register<GameProgressUIManager>("GameProgressUIManager");
}

bool GameProgressUIManager::AreMovesAvailable() const {
    GameManager* gm = GameManager::sInst;
    if (!gm) return true;
    if (gm->cheatActive) return true;
    TileLevel* level = gm->level.Get();
    int budget = level && level->levelDef ? level->levelDef->moves : 0;
    return budget <= 0 || gm->moveCount < budget;
}

GameProgressUIManager::eGoalState GameProgressUIManager::UpdateActiveIndicators() { return eGoalState::EGS_NOT_COMPLETE; }

void GameProgressUIManager::HighlightNoMoves() { Global::DebugLog("No moves left (the move counter's pulse comes with the goal panel)"); }
