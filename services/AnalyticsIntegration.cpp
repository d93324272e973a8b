#include "services/AnalyticsIntegration.h"

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"

void AnalyticsIntegration::RegisterType() {
    engine::TypeRegistry::Register<AnalyticsIntegration>("AnalyticsIntegration");
}

void AnalyticsIntegration::RecordLevelProgressEvent(const std::string& uniqueID, int levelIndex, int tries) {
    Global::DebugLog("Analytics (not sent yet): LevelClear LevelID=" + uniqueID +
                     " LevelIndex=" + std::to_string(levelIndex) + " Tries=" + std::to_string(tries));
}

void AnalyticsIntegration::RecordLevelRatingEvent(const std::string& uniqueID, int levelIndex, int difficulty,
                                                  int fun) {
    Global::DebugLog("Analytics (not sent yet): LevelRating LevelID=" + uniqueID +
                     " LevelIndex=" + std::to_string(levelIndex) + " RatingDifficulty=" + std::to_string(difficulty) +
                     " RatingFun=" + std::to_string(fun));
}
