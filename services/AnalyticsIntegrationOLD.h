#pragma once
// The older analytics component that nothing in the game calls: it prepares screen and event data and
// sends nothing. One instance is kept across scene loads.
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

class AnalyticsIntegrationOLD : public engine::SingleInstance<AnalyticsIntegrationOLD> {
public:
    // sInst (SingleInstance): the one instance

    // The previous screen's "ScreenName" and "ScreenTime" (seconds on it) are prepared once a screen has
    // been set; the new name joins screensThisFrame and is remembered with its start time.
    void SetCurrentScreen(const std::string& screenName);
    void SetCurrentScreenLocal(const std::string& screenName);
    void TrackEvent(const std::string& eventName);
    void TrackValue(const std::string& valueName, int value);
    void TrackValue(const std::string& valueName, float value);

    // The screens set this frame; emptied at the end of every frame.
    std::vector<std::string> screensThisFrame;
    // What was prepared last (never sent); for tests.
    engine::AnalyticsEvent lastPrepared{""};

    static void RegisterType();

protected:
    void Awake() override;
    void LateUpdate() override { screensThisFrame.clear(); }

private:
    std::string currentScreen;
    float screenStartTime = 0.0f;
};
