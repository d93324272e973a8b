/*
 * Turns the animation event at the end of an intro into GameManager's readyToPlay flag; with no
 * GameManager, nothing happens.
 */
#include "game/GameProgressHelper.h"

#include "engine/scene/TypeRegistry.h"
#include "game/GameManager.h"

void GameProgressHelper::RegisterType() {
    engine::TypeRegistry::Register<GameProgressHelper>("GameProgressHelper")
        .Method("OnReadyToPlay", &GameProgressHelper::OnReadyToPlay);
}

void GameProgressHelper::OnReadyToPlay() {
    if (GameManager* gm = GameManager::sInst) gm->readyToPlay = true;
}
