#pragma once
// The game's analytics events. Until the analytics client exists each event is written to the log with its
// parameters, so play can be followed and tests can read what would have been sent.
#include <string>

#include "engine/scene/Component.h"

class AnalyticsIntegration : public engine::Component {
public:
    static inline AnalyticsIntegration* sInst = nullptr; // set when its object wakes

    // "LevelClear": a campaign level completed or skipped; tries is its tries before the first completion.
    void RecordLevelProgressEvent(const std::string& uniqueID, int levelIndex, int tries);
    // "LevelRating": the player's ratings on leaving the success screen.
    void RecordLevelRatingEvent(const std::string& uniqueID, int levelIndex, int difficulty, int fun);

    static void RegisterType();

protected:
    void Awake() override { sInst = this; }
    void OnDestroy() override {
        if (sInst == this) sInst = nullptr;
    }
};
