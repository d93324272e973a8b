#pragma once
// The in-level goal panel. So far it answers what the puzzle and the game flow ask of it: whether moves
// remain, and the goal evaluation (always "not complete" until the goal counters exist).
#include <cstdint>

#include "engine/scene/Component.h"

class GameProgressUIManager : public engine::Component {
public:
    enum class eGoalState : int32_t {
        EGS_NOT_COMPLETE = 0,
        EGS_FAILED = 1,
        EGS_COMPLETED = 2,
    };

    static inline GameProgressUIManager* sInst = nullptr; // set when its object wakes

    // True while the cheat is on, the level has no budget, or the budget is not used up.
    bool AreMovesAvailable() const;
    eGoalState UpdateActiveIndicators();
    // Pulses the move counter when a move is refused for lack of moves.
    void HighlightNoMoves();

    static void RegisterType();

protected:
    void Awake() override { sInst = this; }
    void OnDestroy() override {
        if (sInst == this) sInst = nullptr;
    }
};
