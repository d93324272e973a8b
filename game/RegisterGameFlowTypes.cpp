/*
 * Runs the RegisterType of each game-flow component, where the type gives its own name, fields and
 * methods; a component added to this group needs its call here before scenes can create it by
 * name.
 */
#include "game/RegisterGameFlowTypes.h"

#include "game/GameControls.h"
#include "game/GameManager.h"
#include "game/GameProgressHelper.h"
#include "game/GameProgressUIManager.h"
#include "game/ProgressIndicator.h"
#include "game/RatingManager.h"
#include "game/SuccessColouriser.h"
#include "game/SuccessParticles.h"
#include "game/SuccessShow.h"

void RegisterGameFlowTypes() {
    GameManager::RegisterType();
    GameControls::RegisterType();
    GameProgressUIManager::RegisterType();
    ProgressIndicator::RegisterType();
    SuccessColouriser::RegisterType();
    SuccessParticles::RegisterType();
    SuccessShow::RegisterType();
    GameProgressHelper::RegisterType();
    RatingManager::RegisterType();
}
