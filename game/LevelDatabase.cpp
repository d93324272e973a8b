/*
 * Loads the text assets under levelsLabel, parses them into level definitions and sorts these into
 * rated, test and reference lists. Parsed levels stay in read_ by name, so a refill hands out the
 * same objects again and does not parse their text anew.
 */
#include "game/LevelDatabase.h"

#include <any>

#include "core/Global.h"
#include "data/TileLevelFile.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

void LevelDatabase::FillDatabase(const DatabaseFilled& filledDelegate, bool forceReset) {
    Global::DebugLog("Trying to FillDatabase");
    // A call refused here never runs its delegate.
    if (loading && !forceReset) return;
    levels.clear();
    testLevels.clear();
    refLevels.clear();
    loading = true;

    static const TileDatabase noTiles;
    std::shared_ptr<const TileDatabase> defs = tileDefs; // kept alive for the whole load
    auto perAsset = [this, defs](const std::string& name, const std::any& asset) {
        const auto* text = std::any_cast<std::string>(&asset);
        if (!text) return;
        if (auto known = read_.find(name); known != read_.end()) {
            levels.push_back(known->second);
            return;
        }
        auto level = std::make_shared<TileLevelDef>();
        // A level that fails to parse is left out of both the lists and the cache, so the next
        // fill tries it again.
        if (!TileLevelFile::LoadFromText(*text, name, defs ? *defs : noTiles, *level)) return;
        read_.emplace(name, level);
        levels.push_back(std::move(level));
    };
    auto completion = [this, filledDelegate](bool) {
        engine::Log::Info("Found " + std::to_string(levels.size()) + " levels");
        std::vector<std::shared_ptr<TileLevelDef>> rated;
        for (auto& level : levels) {
            // The reference check comes first, so a rated reference level lands in refLevels
            // alone. Ten levels with two reference and one unrated leave seven in levels.
            if (level->IsRefLevel()) refLevels.push_back(std::move(level));
            else if (level->rated) rated.push_back(std::move(level));
            else testLevels.push_back(std::move(level));
        }
        levels = std::move(rated);
        engine::Log::Info("Rated levels: " + std::to_string(levels.size()) +
                          ", test levels: " + std::to_string(testLevels.size()));
        // Cleared before the delegate runs, so the delegate can itself start another fill.
        loading = false;
        if (filledDelegate) filledDelegate();
    };
    engine::Resources::LoadLabelAsync(levelsLabel, "text", perAsset, completion).WaitForCompletion();
}
