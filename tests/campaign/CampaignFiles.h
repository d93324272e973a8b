#pragma once
// The shipped campaign as its tests read it: the level list in campaign order, and each level's solution.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace campaign {

inline constexpr const char* kCampaign = "levels/MasterLevelDatabase.json";
inline constexpr const char* kSolutions = "levels/campaign/solutions.json";

inline std::vector<std::string> CampaignLevels() {
    nlohmann::json list;
    std::vector<std::string> names;
    if (engine::Resources::LoadJson(kCampaign, list) && list.contains("masterLevels"))
        for (const nlohmann::json& name : list["masterLevels"]) names.push_back(name.get<std::string>());
    return names;
}

// The move script of a level, "" when it has none.
inline std::string Solution(const std::string& level) {
    nlohmann::json solutions;
    if (!engine::Resources::LoadJson(kSolutions, solutions)) return {};
    return solutions.value(level, std::string());
}

} // namespace campaign
