/*
 * Gathers the type registration of the engine modules and of each game subsystem into one call.
 */
#include "app/GameModules.h"

#include "app/EngineModules.h"
#include "audio/RegisterAudioTypes.h"
#include "core/RegisterCoreTypes.h"
#include "effects/RegisterEffectsTypes.h"
#include "game/RegisterGameFlowTypes.h"
#include "game/RegisterGameProgressTypes.h"
#include "localisation/RegisterLocalisationTypes.h"
#include "puzzle/PuzzleDebugTypes.h"
#include "puzzle/PuzzleModule.h"
#include "services/RegisterServiceTypes.h"
#include "ui/RegisterUILayoutTypes.h"
#include "ui/RegisterUIScreenTypes.h"

// A subsystem that gains a registration function of its own needs its call added here, since the
// executable and the tests reach the game's types through this list. The engine's types are
// registered first.
void GameModules::RegisterTypes() {
    EngineModules::RegisterTypes();
    RegisterCoreTypes();
    PuzzleModule::Register();
    PuzzleDebugTypes::Register();
    RegisterEffectsTypes();
    RegisterUIScreenTypes();
    RegisterUILayoutTypes();
    RegisterAudioTypes();
    RegisterLocalisationTypes();
    RegisterServiceTypes();
    RegisterGameProgressTypes();
    RegisterGameFlowTypes();
}
