#pragma once
// The shipped campaign as its tests read it: the level list in campaign order, and each level's solution with
// the golden replay it must end in.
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

// A level's solution: its move script and what the runner's replay of it ends in (the fixed steps run and
// the digest of the final board).
struct SolutionEntry {
    std::string moves;
    int steps = -1;
    std::string digest;
};

inline SolutionEntry SolutionOf(const std::string& level) {
    nlohmann::json solutions;
    SolutionEntry entry;
    if (!engine::Resources::LoadJson(kSolutions, solutions) || !solutions.contains(level)) return entry;
    const nlohmann::json& s = solutions[level];
    if (!s.is_object()) return entry;
    entry.moves = s.value("moves", std::string());
    entry.steps = s.value("steps", -1);
    entry.digest = s.value("digest", std::string());
    return entry;
}

// The move script of a level, "" when it has none.
inline std::string Solution(const std::string& level) { return SolutionOf(level).moves; }

} // namespace campaign
