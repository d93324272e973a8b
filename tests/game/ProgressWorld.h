#pragma once
// One run of the game as far as progress goes, in a fresh data folder per test: the managers in their
// scene order (CurrencyManager wakes first by its execution order, LevelManager before SaveData) over a
// campaign made in code. Restart() ends the run as the app does at exit and starts the next one.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "data/SystemVariables.h"
#include "data/TileLevelDef.h"
#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"
#include "game/CurrencyManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/SaveData.h"
#include "services/AnalyticsIntegration.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/TempDataFolder.h"
#include "ui/ScreenManager.h"

using eCurrencies = CurrencyManager::eCurrencies;
using eState = GameManager::eState;

class ProgressWorld : public TempDataFolder {
protected:
    void TearDown() override;

    // Campaign level i: unique id "L01", "L02", ...; asset "levels/TL_001.txt".
    static std::shared_ptr<TileLevelDef> Level(int index);
    static std::string Id(int index);

    void StartRun();
    // Writes the store out as the app does at exit, then tears the world down.
    void EndRun();
    void Restart() {
        EndRun();
        Reopen();
        StartRun();
    }
    // One frame: starts, updates, routines, end of frame.
    void Frame();

    // The preference file as it stands on disk; an empty object when there is none.
    nlohmann::json StoredFile() const;
    static int Stored(std::string_view key) { return engine::PlayerPrefs::GetInt(key, -999); }
    // The five keys of a level, in the order the store names them: "LS_", "LSTBC_", "LSTT_", "LSRATDIFF_", "LSRATFUN_".
    static std::vector<int> StoredStatus(int index);

    int campaignSize = 5;
    std::shared_ptr<SystemVariables> sys = std::make_shared<SystemVariables>();
    std::unique_ptr<engine::RoutineScheduler> routines;
    std::unique_ptr<engine::World> world;
    CurrencyManager* currency = nullptr;
    LevelManager* levels = nullptr;
    SaveData* save = nullptr;
    GameManager* gm = nullptr;
    ScreenManager* screens = nullptr;
    engine::LogCapture log;
    analyticstest::RecordingAnalytics analytics; // the events the game recorded
};
