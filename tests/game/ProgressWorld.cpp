/*
 * Builds, steps and ends one run of the game's progress managers for a test. StartRun creates the
 * scheduler and the world, fills the campaign and wakes the managers together, Frame advances that
 * world by one step, and EndRun writes the preferences out before dropping it. The manager
 * pointers borrow from the world, so they are valid between StartRun and EndRun. StoredFile looks
 * at the disk, while StoredStatus asks the live preference store.
 */
#include "ProgressWorld.h"

#include <algorithm>
#include <fstream>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"
#include "game/RegisterGameProgressTypes.h"
#include "ui/ScrollIntoView.h"

using engine::GameObject;

// The index counts from 0 and the number from 1, padded to two digits: 0 gives "L01", 9 gives
// "L10" and 99 gives "L100".
std::string ProgressWorld::Id(int index) {
    std::string number = std::to_string(index + 1);
    return (number.size() < 2 ? "L0" : "L") + number;
}

std::shared_ptr<TileLevelDef> ProgressWorld::Level(int index) {
    auto level = std::make_shared<TileLevelDef>();
    level->uniqueID = Id(index);
    std::string number = std::to_string(index + 1);
    // The min keeps the unsigned subtraction from wrapping for numbers longer than three digits.
    // Index 11 gives "12", so one zero and "TL_012".
    level->assetName = "levels/TL_" + std::string(3 - std::min<std::size_t>(number.size(), 3), '0') + number + ".txt";
    level->levelName = "Level " + std::to_string(index + 1);
    level->rated = true;
    return level;
}

void ProgressWorld::TearDown() {
    // Does nothing when the test has already ended its run, since EndRun returns without a world.
    EndRun();
    TempDataFolder::TearDown();
}

void ProgressWorld::StartRun() {
    RegisterGameProgressTypes();
    routines = std::make_unique<engine::RoutineScheduler>();
    world = std::make_unique<engine::World>();
    world->CreateScene("Main");
    // Built under the staging holder and attached in one pass, as a scene load wakes its objects.
    GameObject* managers = GameObject::Create("Managers", world->StagingRoot()->transform());
    levels = managers->AddComponent<LevelManager>();
    levels->tileDatabaseAsset.clear();
    levels->masterLevelsAsset.clear();
    // campaignSize is read here, so a change to it takes effect at the next StartRun or Restart.
    for (int i = 0; i < campaignSize; ++i) levels->masterLevels.masterLevels.push_back(Level(i));
    levels->masterLevelMode = true;
    save = managers->AddComponent<SaveData>();
    gm = managers->AddComponent<GameManager>();
    gm->sys = sys;
    managers->AddComponent<SoundManager>();
    managers->AddComponent<AnalyticsIntegration>();
    screens = managers->AddComponent<ScreenManager>();
    auto addScreen = [&](const char* name, std::vector<engine::Ref<GameObject>>& group) {
        GameObject* screen = GameObject::Create(name, managers->transform());
        group.emplace_back(screen);
        return screen;
    };
    GameObject* campaignScreen = addScreen("MasterLevelSelector", screens->screens);
    GameObject* scroll = GameObject::Create("Scroll", campaignScreen->transform());
    scroll->AddComponent<engine::ScrollRect>();
    scroll->AddComponent<ScrollIntoView>();
    addScreen("LevelSelector", screens->screens);
    addScreen("EOGRating", screens->singleScreens);
    addScreen("SkipConfirm", screens->singleScreens);
    // Listed last, woken first.
    currency = managers->AddComponent<CurrencyManager>();
    currency->sys = sys;
    world->AttachRoots({managers}, nullptr, nullptr, false);
}

void ProgressWorld::EndRun() {
    // Keeps a second call, such as TearDown after a test's own EndRun, from touching a world that
    // is gone.
    if (!world) return;
    engine::PlayerPrefs::Flush();
    routines.reset();
    world.reset();
    currency = nullptr;
    levels = nullptr;
    save = nullptr;
    gm = nullptr;
    screens = nullptr;
}

void ProgressWorld::Frame() {
    engine::Time::BeginFrame(1.0f / 60.0f);
    world->RunPendingStarts();
    world->Update();
    routines->ResumeFrame();
    world->EndOfFrame();
}

nlohmann::json ProgressWorld::StoredFile() const {
    std::ifstream in(dir / "prefs.json");
    if (!in) return nlohmann::json::object();
    // With exceptions turned off, a malformed file gives a discarded value instead of throwing.
    return nlohmann::json::parse(in, nullptr, false);
}

std::vector<int> ProgressWorld::StoredStatus(int index) {
    // A key that was never written shows up as -999, which keeps it apart from a stored 0.
    const std::string id = Id(index);
    return {Stored("LS_" + id), Stored("LSTBC_" + id), Stored("LSTT_" + id), Stored("LSRATDIFF_" + id),
            Stored("LSRATFUN_" + id)};
}
