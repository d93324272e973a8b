/*
 * Builds the palette from a JSON list of asset names, loading the definitions in list order into a
 * local database that replaces the caller's only when the whole list succeeded. Load passes the
 * asset system as the text source, while LoadFromText accepts any other. Both Add and the loader
 * use Find to keep names unique.
 */
#include "data/TileDatabase.h"

#include "data/DataJson.h"
#include "data/JsonObjectReader.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"

// A linear search by exact name. The returned pointer shares ownership, so the definition outlives
// a later replacement of the database.
std::shared_ptr<const TileDef> TileDatabase::Find(std::string_view name) const {
    for (const auto& def : tiles)
        if (def->name == name) return def;
    return nullptr;
}

bool TileDatabase::Add(std::shared_ptr<const TileDef> def) {
    // A null pointer is refused as well, before its name is looked at.
    if (!def || Find(def->name)) return false;
    tiles.push_back(std::move(def));
    return true;
}

bool TileDatabase::LoadFromText(std::string_view text, std::string_view fileName, const TextSource& source,
                                TileDatabase& out) {
    DataJson doc;
    if (!doc.Parse(text, fileName)) return false;
    std::vector<std::string> names;
    JsonObjectReader r(doc, "");
    // A missing list is an error of its own; otherwise it would pass for an empty palette.
    if (r.Ok() && !r.Has("tiles")) r.Fail("tiles", "\"tiles\" is missing");
    r.Read("tiles", names);
    if (!r.Finish()) return false;

    TileDatabase read;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string at = DataJson::Child("/tiles", i);
        // Checked before the source is called, so a refused name is not looked up at all.
        if (!engine::AssetPath::IsSafe(names[i])) {
            doc.Error(at, "\"" + names[i] + "\" is not a safe asset name");
            return false;
        }
        // This finds earlier entries because TileDef::LoadFromText stores the asset name it is
        // given as the definition's name.
        if (read.Find(names[i])) {
            doc.Error(at, "tile definition \"" + names[i] + "\" is listed twice");
            return false;
        }
        std::string defText;
        if (!source(names[i], defText)) {
            doc.Error(at, "cannot read tile definition \"" + names[i] + "\"");
            return false;
        }
        auto def = std::make_shared<TileDef>();
        if (!TileDef::LoadFromText(defText, names[i], *def)) {
            doc.Error(at, "tile definition \"" + names[i] + "\" is refused");
            return false;
        }
        read.tiles.push_back(std::move(def));
    }
    out = std::move(read);
    return true;
}

bool TileDatabase::Load(std::string_view name, TileDatabase& out) {
    std::string text;
    if (!engine::Resources::LoadText(name, text)) return false;
    return LoadFromText(
        text, name, [](std::string_view asset, std::string& t) { return engine::Resources::LoadText(asset, t); }, out);
}
