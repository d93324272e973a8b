#include "game/RegisterGameProgressTypes.h"

#include "game/CurrencyManager.h"
#include "game/LevelButton.h"
#include "game/LevelManager.h"
#include "game/SaveData.h"

void RegisterGameProgressTypes() {
    CurrencyManager::RegisterType();
    LevelManager::RegisterType();
    SaveData::RegisterType();
    LevelButton::RegisterType();
}
