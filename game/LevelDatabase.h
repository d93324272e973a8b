#pragma once
// The developer list: every level asset that carries a label, loaded afresh by each fill and sorted into
// rated, test (unrated) and reference levels, each group in load order. A level read before keeps its
// definition from the first read, so a designer rating given in this run lasts for the run.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/TileDatabase.h"
#include "data/TileLevelDef.h"

class LevelDatabase {
public:
    using DatabaseFilled = std::function<void()>;

    std::shared_ptr<TileLevelDef> testLevel;           // may be empty; started directly by LevelManager::StartTestLevel
    std::vector<std::shared_ptr<TileLevelDef>> levels; // after a fill: the rated levels
    std::vector<std::shared_ptr<TileLevelDef>> testLevels; // neither rated nor reference levels
    std::vector<std::shared_ptr<TileLevelDef>> refLevels;  // asset name containing "TL__"
    std::string levelsLabel;                               // the asset label of the list's levels; set by the owner
    bool loading = false;
    // The palette the levels are read with; set by the owner before the first fill.
    std::shared_ptr<const TileDatabase> tileDefs;

    // Loads the labelled levels, waiting until the load has completed, then calls filledDelegate (when
    // given). Ignored while a fill is under way unless forceReset. A level that is refused is logged and
    // left out.
    void FillDatabase(const DatabaseFilled& filledDelegate, bool forceReset);
    // Unique ids come with each level's file, so there is nothing to renumber; kept for the list's editor
    // tooling, which calls it after adding levels.
    void UpdateUniqueIDs(const std::vector<std::shared_ptr<TileLevelDef>>& list) const { (void)list; }

private:
    // Every level read in this run, by asset name: the ratings live in these definitions.
    std::map<std::string, std::shared_ptr<TileLevelDef>, std::less<>> read_;
};
