/*
 * Shows one goal's remaining count and drives its success and failure decorations. Initialise
 * gathers the decorations, sets up the GoalCounter and runs UpdateCount with zero. Each
 * UpdateCount rewrites the label, lets the counter judge the new count, and passes the verdict to
 * UpdateVisuals, which plays the sound and switches the decorations.
 */
#include "game/ProgressIndicator.h"

#include "audio/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/ISuccessIndicator.h"

void ProgressIndicator::RegisterType() {
    engine::TypeRegistry::Register<ProgressIndicator>("ProgressIndicator")
        .Field("icon", &ProgressIndicator::icon)
        .Field("text0", &ProgressIndicator::text0)
        .Field("soundOnSuccess", &ProgressIndicator::soundOnSuccess)
        .Field("text0format", &ProgressIndicator::text0format)
        .Field("totalTarget", &ProgressIndicator::totalTarget)
        .Field("total", &ProgressIndicator::total);
}

void ProgressIndicator::CollectIndicators(engine::GameObject* obj) {
    for (const auto& c : obj->Components())
        if (!c->IsDestroyed() && dynamic_cast<ISuccessIndicator*>(c.get())) indicators.emplace_back(c.get());
    // Tests each child's own switch, not its state in the whole scene; a child that is switched
    // off hides its entire subtree from the search.
    for (engine::Transform* child : obj->transform()->children())
        if (child->gameObject()->activeSelf()) CollectIndicators(child->gameObject());
}

void ProgressIndicator::Initialise(const TileLevelDef::Goal& goalDef, const std::string& newIcon, int newTotal,
                                   bool newTotalTarget) {
    // The panel is often switched off while a level is built, so only the counter's own tree decides.
    indicators.clear();
    CollectIndicators(gameObject());
    goal = goalDef;
    if (engine::Image* image = icon.Get(); image && !newIcon.empty()) image->sprite = newIcon;
    totalTarget = newTotalTarget;
    total = newTotal;
    counter.Initialise(goalDef, newTotal, newTotalTarget);
    // Needs the counter and goal set above; it puts the label and decorations in step with the new
    // goal before the first real count arrives.
    UpdateCount(0);
}

void ProgressIndicator::UpdateCount(int count) {
    if (engine::Text* label = text0.Get()) {
        const int remaining = total - count;
        // A reached goal shows no number, but a move count goes on showing zero or less. With
        // total 5, count 3 shows 2 and count 5 clears the label.
        if (remaining <= 0 && goal.type != TileLevelDef::eGoal::EG_MOVE_COUNT) {
            label->text.clear();
        } else {
            std::string number = std::to_string(remaining);
            std::string shown = text0format;
            // The search resumes behind the inserted number, so every placeholder is replaced
            // once: "{0}/{0}" with 12 becomes "12/12".
            if (shown.empty()) shown = number;
            else
                for (std::size_t at = shown.find("{0}"); at != std::string::npos;
                     at = shown.find("{0}", at + number.size()))
                    shown.replace(at, 3, number);
            label->text = std::move(shown);
        }
    }
    // The total and target as the scene or Initialise set them last.
    counter.total = total;
    counter.totalTarget = totalTarget;
    counter.UpdateCount(count);
    UpdateVisuals(counter.isSuccess, counter.IsFailed());
}

void ProgressIndicator::UpdateVisuals(bool success, bool failed) {
    // Compares with the state shown last, so the sound marks the step from not done to done and
    // isn't repeated while the goal stays done. isSuccess_ must therefore be updated after this
    // test.
    if (!isSuccess_ && success && soundOnSuccess) {
        GameManager* gm = GameManager::sInst;
        if (SoundManager* sound = SoundManager::sInst; sound && gm && gm->sys)
            sound->PlaySound(gm->sys->goalCompleteSFX, nullptr);
    }
    isSuccess_ = success;
    for (const auto& ref : indicators) {
        auto* indicator = dynamic_cast<ISuccessIndicator*>(ref.Get());
        if (!indicator) continue;
        // Success is set first in either case, so a failed state is applied last and on top of it.
        indicator->SetSuccess(success);
        if (failed) indicator->SetFailed();
    }
}
