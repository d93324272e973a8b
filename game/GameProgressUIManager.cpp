#include "game/GameProgressUIManager.h"

#include "core/Global.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/ProgressIndicator.h"
#include "puzzle/BoardEvents.h"
#include "puzzle/TileLevel.h"
#include "ui/ScreenManager.h"

using eGoal = TileLevelDef::eGoal;

namespace {
constexpr const char* kPanelScreen = "GameProgress";

int WholePart(float value) { return static_cast<int>(value); }

// The counter's count from the game's per-kind counters; false when the kind was never counted.
bool CountOf(const std::map<TileDef::eTile, int>& counts, TileDef::eTile kind, int& out) {
    auto it = counts.find(kind);
    if (it == counts.end()) return false;
    out = it->second;
    return true;
}
} // namespace

void GameProgressUIManager::RegisterType() {
    engine::TypeRegistry::Register<GameProgressUIManager>("GameProgressUIManager")
        .Field("progressPanel", &GameProgressUIManager::progressPanel)
        .Field("moveCount", &GameProgressUIManager::moveCount)
        .Field("itemBurnedTemplate", &GameProgressUIManager::itemBurnedTemplate)
        .Field("itemsIntactTemplate", &GameProgressUIManager::itemsIntactTemplate)
        .Field("itemsBurningTemplate", &GameProgressUIManager::itemsBurningTemplate)
        .Field("NoMovesScale", &GameProgressUIManager::NoMovesScale)
        .Field("NoMovesTime0", &GameProgressUIManager::NoMovesTime0)
        .Field("NoMovesTime1", &GameProgressUIManager::NoMovesTime1);
}

void GameProgressUIManager::Awake() {
    sInst = this;
    // Its per-frame step has nothing to do; ShowGameProgressUI switches it with the panel all the same.
    SetEnabled(false);
    movesQueryHandle = BoardEvents::movesAvailableQuery.Subscribe([this](bool& available) {
        if (sInst == this && !AreMovesAvailable()) available = false;
    });
}

void GameProgressUIManager::OnDestroy() {
    BoardEvents::movesAvailableQuery.Unsubscribe(movesQueryHandle);
    if (sInst == this) sInst = nullptr;
}

ProgressIndicator* GameProgressUIManager::MakeCounter(const std::string& templateName,
                                                       std::shared_ptr<const engine::Template>& cache) {
    if (!cache && !templateName.empty()) cache = engine::Template::Load(templateName);
    engine::GameObject* panel = progressPanel.Get();
    if (!cache || !panel) {
        Global::DebugLogError("GameProgressUIManager: no counter template \"" + templateName + "\" or no panel");
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(*cache, panel->transform());
    if (!obj) return nullptr;
    auto* counter = obj->GetComponent<ProgressIndicator>();
    if (!counter) {
        Global::DebugLogError("GameProgressUIManager: counter template \"" + templateName + "\" has no ProgressIndicator");
        engine::Destroy(obj);
    }
    return counter;
}

void GameProgressUIManager::Init() {
    if (engine::GameObject* panel = progressPanel.Get())
        for (engine::Transform* child : panel->transform()->children()) engine::Destroy(child->gameObject());
    activeIndicators.clear();

    LevelManager* levels = LevelManager::sInst;
    std::shared_ptr<const TileLevelDef> level = levels ? levels->currentLevel : nullptr;
    shownLevel = level;
    if (!level) {
        Global::DebugLogError("GameProgressUIManager: no current level to show the goals of");
        if (ProgressIndicator* moves = moveCount.Get()) moves->gameObject()->SetActive(false);
        return;
    }

    ProgressIndicator* moves = moveCount.Get();
    if (level->moves > 0) {
        if (moves) {
            moves->gameObject()->SetActive(true);
            moves->Initialise(moveGoal, "", level->moves, true);
            activeIndicators.emplace_back(moves);
        }
    } else if (moves) {
        moves->gameObject()->SetActive(false);
    }

    for (const TileLevelDef::Goal& goal : level->goals) {
        switch (goal.type) {
        case eGoal::EG_MOVE_COUNT:
            Global::DebugLogWarning("IMPORTANT --->>> Move MOVE goal to number: " + level->assetName);
            break;
        case eGoal::EG_ITEMS_BURNED:
        case eGoal::EG_ITEMS_BURNING: {
            const bool burned = goal.type == eGoal::EG_ITEMS_BURNED;
            ProgressIndicator* counter = burned ? MakeCounter(itemBurnedTemplate, itemBurnedAsset)
                                                : MakeCounter(itemsBurningTemplate, itemsBurningAsset);
            if (!counter) break;
            std::shared_ptr<const TileDef> def = level->GetTileOfTypeInLevel(goal.tileType);
            if (!def) {
                Global::DebugLogWarning(burned ? "Invalid all items burned goal" : "Invalid all items burning goal");
                engine::Destroy(counter->gameObject());
                break;
            }
            int total = WholePart(goal.value0);
            if (total == 0) total = level->CountTileType(goal.tileType, def->cellType);
            counter->Initialise(goal, def->icon, total, true);
            activeIndicators.emplace_back(counter);
            break;
        }
        case eGoal::EG_ITEMS_INTACT: {
            ProgressIndicator* counter = MakeCounter(itemsIntactTemplate, itemsIntactAsset);
            if (!counter) break;
            std::shared_ptr<const TileDef> def = level->GetTileOfTypeInLevel(goal.tileType);
            int count = 0;
            if (!def) Global::DebugLogWarning("Invalid all items intact goal");
            else count = level->CountTileType(goal.tileType, def->cellType);
            const int v = WholePart(goal.value0);
            int total = 0;
            if (v != 0) {
                total = count - v;
                if (total <= 0) Global::DebugLogWarning("Invalid target count on intact goal");
            }
            counter->Initialise(goal, def ? def->icon : std::string(), total, false);
            activeIndicators.emplace_back(counter);
            break;
        }
        }
    }
}

void GameProgressUIManager::ShowGameProgressUI(bool show, bool restarted) {
    SetEnabled(show);
    ScreenManager* screens = ScreenManager::sInst;
    if (!screens) return;
    if (show)
        screens->ShowScreenSingle(kPanelScreen, false, false);
    else
        screens->HideScreenSingle(kPanelScreen, false, false);

    const TileLevelDef* level = shownLevel.get();
    const char* intro = "ShowTop";
    if (!restarted && level && !level->goals.empty()) intro = level->moves > 0 ? "ShowMoves" : "FirstShow";
    engine::GameObject* panel = screens->GetScreen(kPanelScreen);
    engine::Animator* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
    if (Global::AnimatorHasParameter(animator, intro)) animator->SetTrigger(intro);
}

void GameProgressUIManager::RefreshMoveCounter() {
    ProgressIndicator* moves = moveCount.Get();
    GameManager* gm = GameManager::sInst;
    if (moves && gm && moves->gameObject()->activeSelf()) moves->UpdateCount(gm->moveCount);
}

GameProgressUIManager::eGoalState GameProgressUIManager::UpdateActiveIndicators() {
    // Pruned first: a counter destroyed with its panel counts for nothing.
    std::erase_if(activeIndicators, [](const engine::Ref<ProgressIndicator>& r) { return r.Get() == nullptr; });
    if (activeIndicators.empty()) return eGoalState::EGS_NOT_COMPLETE;
    if (activeIndicators.size() == 1 && activeIndicators[0]->goal.type == eGoal::EG_MOVE_COUNT) {
        // A budget without goals is never won, but it must still run out: without this refresh the
        // counter would never be done and the moves would never end.
        RefreshMoveCounter();
        return eGoalState::EGS_NOT_COMPLETE;
    }

    GameManager* gm = GameManager::sInst;
    bool allDone = true;
    for (const auto& ref : activeIndicators) {
        ProgressIndicator* counter = ref.Get();
        if (!counter->canEverBeSuccess()) return eGoalState::EGS_FAILED;
        int count = 0;
        switch (counter->goal.type) {
        case eGoal::EG_ITEMS_BURNED:
        case eGoal::EG_ITEMS_INTACT:
            if (gm && CountOf(gm->tileDestroyedCount, counter->goal.tileType, count)) counter->UpdateCount(count);
            break;
        case eGoal::EG_ITEMS_BURNING:
            if (gm && CountOf(gm->tilesBurningCount, counter->goal.tileType, count)) counter->UpdateCount(count);
            break;
        case eGoal::EG_MOVE_COUNT:
            RefreshMoveCounter();
            break;
        }
        switch (counter->goal.type) {
        case eGoal::EG_MOVE_COUNT:
            break;
        case eGoal::EG_ITEMS_INTACT:
            if (!counter->isSuccess()) return eGoalState::EGS_FAILED;
            break;
        default:
            allDone = allDone && counter->isSuccess();
            break;
        }
    }
    return allDone ? eGoalState::EGS_COMPLETED : eGoalState::EGS_NOT_COMPLETE;
}

bool GameProgressUIManager::AreMovesAvailable() const {
    GameManager* gm = GameManager::sInst;
    if (gm && gm->cheatActive) return true;
    if (ProgressIndicator* moves = moveCount.Get()) return !moves->gameObject()->activeSelf() || !moves->isSuccess();
    // No panel in the scene (the headless runner, board tests): the budget is judged from the counts.
    TileLevel* level = gm ? gm->level.Get() : nullptr;
    const int budget = level && level->levelDef ? level->levelDef->moves : 0;
    return budget <= 0 || !gm || gm->moveCount < budget;
}

void GameProgressUIManager::HighlightNoMoves() {
    ProgressIndicator* moves = moveCount.Get();
    if (!moves) return;
    engine::Transform* t = moves->transform();
    const float time1 = NoMovesTime1;
    engine::Ref<engine::GameObject> target(moves->gameObject());
    engine::Tweens::LocalScale(t, NoMovesScale, NoMovesTime0)
        .SetEase(engine::EaseType::InSine)
        .OnComplete([target, time1] {
            if (engine::GameObject* obj = target.Get())
                engine::Tweens::LocalScale(obj->transform(), 1.0f, time1).SetEase(engine::EaseType::OutBounce);
        });
}
