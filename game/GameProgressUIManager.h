#pragma once
// The in-level goal panel: a move counter reused for every level and one counter per goal of the level,
// made from templates under progressPanel. It asks its GoalEvaluator whether the level is won, lost or open
// against the game manager's counters and shows the answer's counters, answers whether moves remain, and
// pulses the move counter when a move is refused for want of moves.
#include <memory>
#include <string>
#include <vector>

#include "data/TileLevelDef.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"
#include "game/GoalEvaluator.h"
#include "puzzle/BoardListener.h"

namespace engine {
class GameObject;
class Template;
} // namespace engine

class ProgressIndicator;

class TileLevel;

class GameProgressUIManager : public engine::SingleInstance<GameProgressUIManager> {
public:
    using eGoalState = GoalEvaluator::eGoalState;

    // sInst (SingleInstance): set when its object wakes

    // Every child of it is destroyed when the panel is rebuilt, so the move counter must stand elsewhere.
    engine::Ref<engine::GameObject> progressPanel;
    engine::Ref<TileLevel> board; // whose pushes it answers, while the move budget lasts
    engine::Ref<ProgressIndicator> moveCount;
    // Template names of the goal counters (each with a ProgressIndicator on its root); read once.
    std::string itemBurnedTemplate;
    std::string itemsIntactTemplate;
    std::string itemsBurningTemplate;
    float NoMovesScale = 1.5f;
    float NoMovesTime0 = 0.5f;   // seconds to grow
    float NoMovesTime1 = 1;      // seconds to shrink back
    int moveCounterTotal = 0;    // nothing uses it
    TileLevelDef::Goal moveGoal; // the move counter's goal, of kind EG_MOVE_COUNT
    // Evaluation order: the move counter first (when the level has a budget), then the goals as listed.
    std::vector<engine::Ref<ProgressIndicator>> activeIndicators;
    GoalEvaluator goals; // the level's goals as the game judges them; rebuilt by Init

    // Rebuilds the panel for LevelManager's current level.
    void Init();
    void ShowGameProgressUI(bool show, bool restarted);
    eGoalState UpdateActiveIndicators();
    // True while the cheat is on, the level has no budget, or the budget is not used up.
    bool AreMovesAvailable() const;
    void HighlightNoMoves();
    // Answers this board's question before each push from now on, and no other board's.
    void ListenTo(TileLevel* level);

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroyInstance() override;

private:
    // A new counter from the template under progressPanel; null (logged) when none could be made.
    ProgressIndicator* MakeCounter(const std::string& templateName, std::shared_ptr<const engine::Template>& cache);
    // Each counter the last evaluation counted shows its new count.
    void ShowCounts();

    std::shared_ptr<const engine::Template> itemBurnedAsset;
    std::shared_ptr<const engine::Template> itemsIntactAsset;
    std::shared_ptr<const engine::Template> itemsBurningAsset;
    // The level Init last built the panel for; its goals choose the intro.
    std::shared_ptr<const TileLevelDef> shownLevel;
    // The counter showing each of the evaluator's counters, in its order; empty where none could be made.
    std::vector<engine::Ref<ProgressIndicator>> views;
    BoardListener boardListener; // answers the board's question before each push
};
