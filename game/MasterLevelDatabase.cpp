/*
 * Turns the campaign list's JSON into loaded levels in play order. Load fetches the list text from
 * the assets and hands it to LoadFromText with a source that fetches each level's text the same
 * way. LoadFromText parses the list, then checks, reads and appends one level at a time into a
 * local database, so the first refusal ends the work.
 */
#include "game/MasterLevelDatabase.h"

#include <set>
#include <string>

#include "data/DataJson.h"
#include "data/JsonObjectReader.h"
#include "data/TileLevelFile.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"

std::shared_ptr<TileLevelDef> MasterLevelDatabase::GetLevel(std::string_view uniqueID) const {
    for (const auto& level : masterLevels)
        if (level && level->uniqueID == uniqueID) return level;
    return nullptr;
}

bool MasterLevelDatabase::LoadFromText(std::string_view text, std::string_view fileName, const TileDatabase& defs,
                                       const TileDatabase::TextSource& source, MasterLevelDatabase& out) {
    DataJson doc;
    if (!doc.Parse(text, fileName)) return false;
    std::vector<std::string> names;
    JsonObjectReader r(doc, "");
    if (r.Ok() && !r.Has("masterLevels")) r.Fail("masterLevels", "\"masterLevels\" is missing");
    r.Read("masterLevels", names);
    if (!r.Finish()) return false;

    MasterLevelDatabase read;
    std::set<std::string> listed;
    std::set<std::string> takenIds; // stored progress is keyed by these
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string at = DataJson::Child("/masterLevels", i);
        // Checked before source is called, so an unsafe name never reaches the asset lookup.
        if (!engine::AssetPath::IsSafe(names[i])) {
            doc.Error(at, "\"" + names[i] + "\" is not a safe asset name");
            return false;
        }
        // insert reports false for a name already in the set: for the entries A, B, A the error is
        // placed at index 2.
        if (!listed.insert(names[i]).second) {
            doc.Error(at, "level \"" + names[i] + "\" is listed twice");
            return false;
        }
        std::string levelText;
        if (!source(names[i], levelText)) {
            doc.Error(at, "cannot read level \"" + names[i] + "\"");
            return false;
        }
        auto level = std::make_shared<TileLevelDef>();
        if (!TileLevelFile::LoadFromText(levelText, names[i], defs, *level, &takenIds)) {
            doc.Error(at, "level \"" + names[i] + "\" is refused");
            return false;
        }
        // Added only after the level is accepted, since the loader is given this set to compare
        // the new level's id with the earlier ones.
        takenIds.insert(level->uniqueID);
        read.masterLevels.push_back(std::move(level));
    }
    // The one write to out, reached when every listed level has loaded.
    out = std::move(read);
    return true;
}

bool MasterLevelDatabase::Load(std::string_view name, const TileDatabase& defs, MasterLevelDatabase& out) {
    std::string text;
    if (!engine::Resources::LoadText(name, text)) return false;
    return LoadFromText(
        text, name, defs, [](std::string_view asset, std::string& t) { return engine::Resources::LoadText(asset, t); },
        out);
}
