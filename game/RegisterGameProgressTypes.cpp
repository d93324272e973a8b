/*
 * Runs each progress component's own RegisterType; a type left out here is not registered by this
 * call.
 */
#include "game/RegisterGameProgressTypes.h"

#include "game/CurrencyManager.h"
#include "game/CurrencyViewer.h"
#include "game/LevelButton.h"
#include "game/LevelManager.h"
#include "game/SaveData.h"

void RegisterGameProgressTypes() {
    CurrencyManager::RegisterType();
    CurrencyViewer::RegisterType();
    LevelManager::RegisterType();
    SaveData::RegisterType();
    LevelButton::RegisterType();
}
