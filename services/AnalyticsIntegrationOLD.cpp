/*
 * Prepares analytics events without sending them. Each tracking call replaces lastPrepared as a
 * whole, so no parameter of an earlier event lingers. Screen tracking also keeps the current name
 * and its start time between calls.
 */
#include "services/AnalyticsIntegrationOLD.h"

#include <cmath>

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

void AnalyticsIntegrationOLD::RegisterType() {
    engine::TypeRegistry::Register<AnalyticsIntegrationOLD>("AnalyticsIntegrationOLD");
}

void AnalyticsIntegrationOLD::Awake() {
    // The message is built even when the check passes, hence the null test inside it.
    Global::Assert(sInst == nullptr,
                   "Singleton fail. Instance already exists: " + (sInst ? sInst->ToString() : std::string()));
    sInst = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AnalyticsIntegrationOLD::SetCurrentScreen(const std::string& screenName) {
    const float now = engine::Time::UnscaledTime();
    // The previous screen is written out before its name and start time are overwritten below. Set
    // at 10.0 and left at 12.6, it reports 3 seconds. Unscaled time keeps counting while the game
    // is paused.
    if (!currentScreen.empty()) {
        lastPrepared = engine::AnalyticsEvent("Screen");
        lastPrepared.Add("ScreenName", currentScreen)
            .Add("ScreenTime", static_cast<std::int64_t>(std::lround(now - screenStartTime)));
    }
    screensThisFrame.push_back(screenName);
    currentScreen = screenName;
    screenStartTime = now;
}

void AnalyticsIntegrationOLD::SetCurrentScreenLocal(const std::string& screenName) {
    lastPrepared = engine::AnalyticsEvent("ScreenLocal");
    lastPrepared.Add("ScreenName", screenName);
}

void AnalyticsIntegrationOLD::TrackEvent(const std::string& eventName) {
    lastPrepared = engine::AnalyticsEvent(eventName);
}

void AnalyticsIntegrationOLD::TrackValue(const std::string& valueName, int value) {
    lastPrepared = engine::AnalyticsEvent(valueName);
    lastPrepared.Add("Value", std::int64_t{value});
}

void AnalyticsIntegrationOLD::TrackValue(const std::string& valueName, float value) {
    lastPrepared = engine::AnalyticsEvent(valueName);
    // Rounds to nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    lastPrepared.Add("Value", static_cast<std::int64_t>(std::lround(value)));
}
