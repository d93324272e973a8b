/*
 * Carries a rating between the current level and two sliders. StartRating copies the level's
 * values out to the panel, and Submit copies them back. Each operation that touches the level
 * looks it up again through CurrentLevel, so it acts on the level that is current at that moment;
 * nothing about the level is kept here between calls. Submit, Clear and Cancel end by hiding the
 * panel, whether or not there is a level.
 */
#include "game/RatingManager.h"

#include <string>

#include "core/Global.h"
#include "data/TileLevelDef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/LevelManager.h"
#include "localisation/Localization.h"
#include "localisation/TextLocalisor.h"
#include "ui/ScreenManager.h"

namespace {
constexpr const char* kPanel = "RatingPanel";
constexpr const char* kRatedKey = "#RATED";

// Null both without a LevelManager and without a chosen level, so callers need one test. The
// pointer is borrowed from the manager's shared_ptr and must not be kept beyond the call.
TileLevelDef* CurrentLevel() {
    LevelManager* levels = LevelManager::sInst;
    return levels ? levels->currentLevel.get() : nullptr;
}

void HidePanel() {
    if (ScreenManager* screens = ScreenManager::sInst) screens->HideScreenSingle(kPanel, false, false);
}
} // namespace

void RatingManager::RegisterType() {
    engine::TypeRegistry::Register<RatingManager>("RatingManager")
        .Field("difficultySlider", &RatingManager::difficultySlider)
        .Field("funSlider", &RatingManager::funSlider)
        .Field("header", &RatingManager::header)
        .Method("StartRating", &RatingManager::StartRating)
        .Method("Submit", &RatingManager::Submit)
        .Method("Clear", &RatingManager::Clear)
        .Method("Cancel", &RatingManager::Cancel);
}

void RatingManager::StartRating() {
    TileLevelDef* level = CurrentLevel();
    if (!level) {
        Global::DebugLogError("RatingManager: no current level to rate");
        return;
    }
    if (engine::Label* label = header.Get()) {
        const std::string tag = level->rated ? kRatedKey : "";
        // Written directly because an empty tag must also wipe the mark that a rated level shown
        // earlier left in the header.
        label->text = tag.empty() ? tag : Localization::GetText(tag);
        // The localisor keeps the mark in the current language; an empty tag leaves the text alone.
        if (TextLocalisor* localisor = label->GetComponent<TextLocalisor>()) localisor->stringTag = tag;
    }
    if (ScreenManager* screens = ScreenManager::sInst) screens->ShowScreenSingle(kPanel, false, false);
    engine::Slider* difficulty = difficultySlider.Get();
    engine::Slider* fun = funSlider.Get();
    if (difficulty) difficulty->SetValue(static_cast<float>(level->difficultyRating));
    if (fun) fun->SetValue(static_cast<float>(level->funFactor));
    // Raised even when setting changed nothing, so number labels bound to them show the values.
    if (difficulty) difficulty->onValueChanged.Invoke(difficulty->value());
    if (fun) fun->onValueChanged.Invoke(fun->value());
}

void RatingManager::Submit() {
    if (TileLevelDef* level = CurrentLevel()) {
        // The cast drops the fraction: a slider at 3.7 stores 3. A slider that isn't wired leaves
        // its value alone, and the level is still marked rated.
        if (engine::Slider* difficulty = difficultySlider.Get())
            level->difficultyRating = static_cast<int>(difficulty->value());
        if (engine::Slider* fun = funSlider.Get()) level->funFactor = static_cast<int>(fun->value());
        level->rated = true;
    }
    HidePanel();
}

void RatingManager::Clear() {
    // StartRating will still put the old numbers on the sliders, only without the mark in the
    // header.
    if (TileLevelDef* level = CurrentLevel()) level->rated = false;
    HidePanel();
}

void RatingManager::Cancel() { HidePanel(); }
