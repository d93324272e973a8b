#pragma once
// One counter of the goal panel: the goal it counts, the number still to go, and its decorations
// (every ISuccessIndicator on its object and its descendants that are switched on) switched between not done, done and
// failed. Its done and failed follow GoalCounter, the rule the goal evaluator judges the level by.
#include <string>
#include <vector>

#include "data/TileLevelDef.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/GoalCounter.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class ISuccessIndicator;

class ProgressIndicator : public engine::Component {
public:
    TileLevelDef::Goal goal;         // of the counter's last Initialise
    engine::Ref<engine::Image> icon; // shows the goal kind's picture
    engine::Ref<engine::Text> text0; // the remaining count
    bool soundOnSuccess = true;      // the goal-complete sound when the counter becomes done
    std::string text0format;         // "{0}" stands for the remaining count; empty: the bare number
    float fillerTarget = 0;          // nothing uses it
    // true: done exactly at the total; false: done while the count does not exceed it (intact goals,
    // whose total is the losses allowed).
    bool totalTarget = true;
    int total = 0;

    bool isSuccess() const { return isSuccess_; }
    bool canEverBeSuccess() const { return counter.canEverBeSuccess; }

    // newIcon is a picture name; empty keeps the icon as the template has it.
    void Initialise(const TileLevelDef::Goal& goalDef, const std::string& newIcon, int newTotal, bool newTotalTarget);
    void UpdateCount(int count);
    void UpdateVisuals(bool success, bool failed);

    static void RegisterType();

private:
    // The decorations on obj and on those of its descendants that are switched on themselves.
    void CollectIndicators(engine::GameObject* obj);

    GoalCounter counter;     // the count and whether it can still succeed
    bool isSuccess_ = false; // done, as the decorations show it
    // Components implementing ISuccessIndicator, found by Initialise; held by reference so a destroyed
    // decoration is skipped.
    std::vector<engine::Ref<engine::Component>> indicators;
};
