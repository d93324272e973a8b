/*
 * Turns the current level's goals into a row of on-screen counters and keeps them in step with the
 * game. Init builds a GoalEvaluator from LevelManager's current level and one view per counter;
 * the two lists share an index, and that index is the sole link between a count and its display.
 * UpdateActiveIndicators then feeds GameManager's tallies to the evaluator and copies the results
 * to the views. Init has to come before ShowGameProgressUI, because the intro is chosen from the
 * level it stored.
 */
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
constexpr const char* kRestartIntro = "ShowRestart";

} // namespace

void GameProgressUIManager::RegisterType() {
    engine::TypeRegistry::Register<GameProgressUIManager>("GameProgressUIManager")
        .Field("progressPanel", &GameProgressUIManager::progressPanel)
        .Field("board", &GameProgressUIManager::board)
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
    ListenTo(board.Get());
}

void GameProgressUIManager::ListenTo(TileLevel* level) {
    board = level;
    boardListener.ListenTo(level);
    // The handler can turn the answer to false but never sets it to true, so a refusal already in
    // the variable stands. A panel that is not the current instance leaves the answer alone.
    boardListener.On(&BoardEvents::movesAvailableQuery, [this](bool& available) {
        if (sInst == this && !AreMovesAvailable()) available = false;
    });
}

// The handler captures this, so the subscription has to end before the panel is gone.
void GameProgressUIManager::OnDestroyInstance() { boardListener.Stop(); }

ProgressIndicator* GameProgressUIManager::MakeCounter(const std::string& templateName,
                                                      std::shared_ptr<const engine::Template>& cache) {
    // A failed load leaves the cache null, so the next request for this kind of counter tries
    // again.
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
        Global::DebugLogError("GameProgressUIManager: counter template \"" + templateName +
                              "\" has no ProgressIndicator");
        // Without its ProgressIndicator the copy could never show a count, so it is removed from
        // the row rather than left there blank.
        engine::Destroy(obj);
    }
    return counter;
}

void GameProgressUIManager::Init() {
    ProgressIndicator* moves = moveCount.Get();
    // The move counter may stand in the goals' row, so the row centres with or without it; it is reused.
    if (engine::GameObject* panel = progressPanel.Get())
        for (engine::Transform* child : panel->transform()->children())
            if (!moves || child->gameObject() != moves->gameObject()) engine::Destroy(child->gameObject());
    activeIndicators.clear();
    views.clear();

    LevelManager* levels = LevelManager::sInst;
    std::shared_ptr<const TileLevelDef> level = levels ? levels->currentLevel : nullptr;
    shownLevel = level;
    if (moves) moves->gameObject()->SetActive(level && level->moves > 0);
    if (!level) {
        Global::DebugLogError("GameProgressUIManager: no current level to show the goals of");
        // An evaluator without counters replaces the previous level's, so its goals and used-up
        // budget are not judged any longer.
        goals = GoalEvaluator();
        return;
    }

    // The evaluator warns about the goals it cannot judge and drops them; each one it keeps gets a counter.
    goals = GoalEvaluator(*level);
    for (const GoalCounter& c : goals.counters()) {
        ProgressIndicator* view = nullptr;
        std::string icon;
        switch (c.goal.type) {
        case eGoal::EG_MOVE_COUNT:
            view = moves;
            // The reused counter is set up from the panel's own moveGoal and no icon; the budget
            // arrives as c.total.
            if (view) view->Initialise(moveGoal, "", c.total, c.totalTarget);
            break;
        case eGoal::EG_ITEMS_BURNED: view = MakeCounter(itemBurnedTemplate, itemBurnedAsset); break;
        case eGoal::EG_ITEMS_BURNING: view = MakeCounter(itemsBurningTemplate, itemsBurningAsset); break;
        case eGoal::EG_ITEMS_INTACT: view = MakeCounter(itemsIntactTemplate, itemsIntactAsset); break;
        }
        if (view && c.goal.type != eGoal::EG_MOVE_COUNT) {
            std::shared_ptr<const TileDef> def = level->GetTileOfTypeInLevel(c.goal.tileType);
            view->Initialise(c.goal, def ? def->icon : std::string(), c.total, c.totalTarget);
        }
        // An empty view is stored too, to keep the indexes aligned. With counters for moves,
        // burned and intact, and no burned template, views holds three entries and the intact
        // counter stays at index 2, while activeIndicators holds just two.
        views.emplace_back(view);
        if (view) activeIndicators.emplace_back(view);
    }
}

// Picks the intro by level and kind of start. A first start with goals and 12 moves plays
// "ShowMoves", and with 0 moves "FirstShow"; a level without goals falls back to "ShowTop". So
// does a restart whose animator lacks the restart trigger.
void GameProgressUIManager::ShowGameProgressUI(bool show, bool restarted) {
    SetEnabled(show);
    ScreenManager* screens = ScreenManager::sInst;
    if (!screens) return;
    if (show) screens->ShowScreenSingle(kPanelScreen, false, false);
    else screens->HideScreenSingle(kPanelScreen, false, false);

    const TileLevelDef* level = shownLevel.get();
    engine::GameObject* panel = screens->GetScreen(kPanelScreen);
    engine::Animator* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
    const char* intro = "ShowTop";
    // A restart builds the board in place: a panel that has an intro of its own for it need not wait out a
    // fly-in that never comes.
    if (restarted && Global::AnimatorHasParameter(animator, kRestartIntro)) intro = kRestartIntro;
    else if (!restarted && level && !level->goals.empty()) intro = level->moves > 0 ? "ShowMoves" : "FirstShow";
    // The parameter is checked first, so a panel without an animator or without that trigger
    // simply plays no intro.
    if (Global::AnimatorHasParameter(animator, intro)) animator->SetTrigger(intro);
}

// Skips counters the last evaluation did not reach, so after an early failure the later ones keep
// the number they already showed.
void GameProgressUIManager::ShowCounts() {
    const std::vector<GoalCounter>& counters = goals.counters();
    for (std::size_t i = 0; i < counters.size() && i < views.size(); ++i)
        if (ProgressIndicator* view = views[i].Get(); view && goals.WasCounted(i)) view->UpdateCount(counters[i].count);
}

GameProgressUIManager::eGoalState GameProgressUIManager::UpdateActiveIndicators() {
    GameManager* gm = GameManager::sInst;
    static const GoalEvaluator::Counts none;
    // Without a game manager the goals are judged against zero moves and empty tallies. Evaluate
    // has to run before ShowCounts, which reads the counts it leaves behind.
    const eGoalState answer = gm ? goals.Evaluate(gm->moveCount, gm->tileDestroyedCount, gm->tilesBurningCount)
                                 : goals.Evaluate(0, none, none);
    ShowCounts();
    return answer;
}

// The budget is judged by the last evaluation, so a changed moveCount has no effect here until
// UpdateActiveIndicators has run.
bool GameProgressUIManager::AreMovesAvailable() const {
    GameManager* gm = GameManager::sInst;
    return (gm && gm->cheatActive) || goals.MovesAvailable();
}

// With the default settings the counter grows to 1.5 times in 0.5 seconds, then bounces back over
// 1 second. The return goes to a fixed scale of 1, not to the scale found at the start, so a pulse
// begun on an enlarged counter still ends at normal size.
void GameProgressUIManager::HighlightNoMoves() {
    ProgressIndicator* moves = moveCount.Get();
    if (!moves) return;
    engine::Transform* t = moves->transform();
    const float time1 = NoMovesTime1;
    // The callback holds a Ref and a copied time instead of this, so it does nothing if the
    // counter was destroyed while growing.
    engine::Ref<engine::GameObject> target(moves->gameObject());
    engine::Tweens::LocalScale(t, NoMovesScale, NoMovesTime0)
        .SetEase(engine::EaseType::InSine)
        .OnComplete([target, time1] {
            if (engine::GameObject* obj = target.Get())
                engine::Tweens::LocalScale(obj->transform(), 1.0f, time1).SetEase(engine::EaseType::OutBounce);
        });
}
