#pragma once
// The game's analytics events. When its object starts it starts the analytics client (asynchronously;
// nothing waits for it), and once the client is ready sets the user id and starts data collection,
// unless the scene asks for consent first. Events recorded before that wait in the client's queue.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

class AnalyticsIntegration : public engine::SingleInstance<AnalyticsIntegration> {
public:
    // sInst (SingleInstance): set when its object wakes

    // Set in the scene: when on, the client is started but data collection is not.
    bool requireConsent = false;

    // "LevelClear": a campaign level completed or skipped; numTries is its tries before the first
    // completion (0 for a skip).
    void RecordLevelProgressEvent(const std::string& uniqueUD, int levelIndex, int numTries);
    // "LevelRating": the player's ratings on leaving the success screen (0 = none).
    void RecordLevelRatingEvent(const std::string& uniqueUD, int levelIndex, int ratingDifficulty, int ratingFun);
    // "EOGRating": the three end-of-game ratings (0 = none), when the end-of-game rating screen closes.
    void RecordEOGRatingEvent(int visuals, int gameplay, int playOnMobile);

    static void RegisterType();

protected:
    void Awake() override { sInst = this; }
    void Start() override;

private:
    engine::Routine StartClient();
    void ConsentGiven();
    // How consent would be asked for; the game never asks.
    void AskForConsent() {}
};
