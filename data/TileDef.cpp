/*
 * Loads tile definitions from JSON and holds the name tables for their enums. Load fetches an
 * asset's text and passes it to LoadFromText, which parses it, reads the members into a local
 * definition, checks ranges and asset names, and hands the result over only if the reader finishes
 * without failure. The enum tables serve both this reading and the public TileKinds and
 * Directions.
 */
#include "data/TileDef.h"

#include "data/DataJson.h"
#include "data/JsonObjectReader.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"

namespace {

using T = TileDef::eTile;
// A new eTile value needs its own row here, since kTileTable is built from these rows alone.
constexpr EnumTable<T>::Entry kTiles[] = {
    {T::ET_EMPTY, "ET_EMPTY"},
    {T::ET_GRASS, "ET_GRASS"},
    {T::ET_MUD, "ET_MUD"},
    {T::ET_DRY_GRASS, "ET_DRY_GRASS"},
    {T::ET_GAP, "ET_GAP"},
    {T::ET_PAVINGS, "ET_PAVINGS"},
    {T::ET_CRATE, "ET_CRATE"},
    {T::ET_FIRE, "ET_FIRE"},
    {T::ET_ROCK, "ET_ROCK"},
    {T::ET_CARDBOARD_BOX, "ET_CARDBOARD_BOX"},
    {T::ET_FLINT, "ET_FLINT"},
    {T::ET_MONOLITH, "ET_MONOLITH"},
    {T::ET_PAPER_BALL, "ET_PAPER_BALL"},
    {T::ET_FIREWORK_ROCKET, "ET_FIREWORK_ROCKET"},
    {T::ET_CANDLE, "ET_CANDLE"},
    {T::ET_BOMB, "ET_BOMB"},
    {T::ET_ORIGAMI_BIRD, "ET_ORIGAMI_BIRD"},
    {T::ET_BIGBOMB, "ET_BIGBOMB"},
    {T::ET_LOW_WALL_SOLID, "ET_LOW_WALL_SOLID"},
    {T::ET_HIGH_WALL_SOLID, "ET_HIGH_WALL_SOLID"},
    {T::ET_HIGH_FENCE, "ET_HIGH_FENCE"},
};
constexpr EnumTable<T> kTileTable{kTiles};

using F = TileDef::eFeature;
constexpr EnumTable<F>::Entry kFeatures[] = {
    {F::NONE, "NONE"},   {F::FLOWER, "FLOWER"}, {F::FLINT, "FLINT"}, {F::ROCK, "ROCK"}, {F::ROCKET, "ROCKET"},
    {F::FLOOR, "FLOOR"}, {F::ICE, "ICE"},       {F::RIVER, "RIVER"}, {F::WALL, "WALL"},
};
constexpr EnumTable<F> kFeatureTable{kFeatures};

using D = TileDef::eDirection;
constexpr EnumTable<D>::Entry kDirections[] = {
    {D::NONE, "NONE"}, {D::NORTH, "NORTH"}, {D::EAST, "EAST"}, {D::SOUTH, "SOUTH"}, {D::WEST, "WEST"},
};
constexpr EnumTable<D> kDirectionTable{kDirections};

void CheckAssetName(JsonObjectReader& r, std::string_view key, const std::string& value) {
    // An empty name passes, as a definition may go without a picture or template. Ok is tested
    // first, so a reader that has already failed is not given another failure from here.
    if (r.Ok() && !value.empty() && !engine::AssetPath::IsSafe(value))
        r.Fail(key, "\"" + std::string(key) + "\" is not a safe asset name: \"" + value + "\"");
}

} // namespace

// The bounds are the numbers of ET_LOW_WALL_SOLID and ET_HIGH_FENCE. A wall kind numbered 303
// would not count as a wall until the upper bound is raised.
bool TileDef::IsWallKind(eTile kind) { return static_cast<int>(kind) >= 300 && static_cast<int>(kind) <= 302; }

// The tables are constants that live as long as the program, so callers may keep the references.
const EnumTable<TileDef::eTile>& TileDef::TileKinds() { return kTileTable; }
const EnumTable<TileDef::eDirection>& TileDef::Directions() { return kDirectionTable; }

bool TileDef::LoadFromText(std::string_view text, std::string_view fileName, TileDef& out) {
    DataJson doc;
    if (!doc.Parse(text, fileName)) return false;
    TileDef def;
    // The name comes from the caller and no Read below touches it, so a definition is known by the
    // name it was loaded under.
    def.name = std::string(fileName);
    JsonObjectReader r(doc, "");
    r.ReadEnum("cellType", TileDefCell::CellTypes(), def.cellType);
    r.ReadEnum("tileType", kTileTable, def.tileType);
    r.ReadEnum("direction", kDirectionTable, def.direction);
    r.Read("visualTemplate", def.visualTemplate);
    r.Read("icon", def.icon);
    r.Read("editorIcon", def.editorIcon);
    r.Read("shape", def.shape);
    r.Read("isFlamable", def.isFlamable);
    r.Read("burnThreshold", def.burnThreshold);
    r.Read("burningOnStart", def.burningOnStart);
    r.Read("burnDuration", def.burnDuration);
    r.Read("burnRange", def.burnRange);
    r.Read("burnIntensity", def.burnIntensity);
    r.Read("heatLossRate", def.heatLossRate);
    r.Read("travellingHeatLossRate", def.travellingHeatLossRate);
    r.Read("explodeAfterBurn", def.explodeAfterBurn);
    r.Read("blocksBurning", def.blocksBurning);
    r.Read("explosionRange", def.explosionRange);
    r.Read("explosionIntensity", def.explosionIntensity);
    r.Read("explosionDuration", def.explosionDuration);
    r.Read("explosionThreshold", def.explosionThreshold);
    r.ReadEnum("feature", kFeatureTable, def.feature);
    r.Read("isStatic", def.isStatic);
    r.Read("makesSparks", def.makesSparks);
    r.Read("wallHeatInsulation", def.wallHeatInsulation);
    r.Read("blocksRockets", def.blocksRockets);
    r.Read("moveSound", def.moveSound);
    r.Read("effectSounds", def.effectSounds);

    // At the limit of 4 the heat spread visits 4^4 = 256 cells per step; a range of 5 would make
    // it 1024.
    r.CheckRange("burnRange", def.burnRange, 0, kMaxRange);
    r.CheckRange("explosionRange", def.explosionRange, 0, kMaxRange);
    // Zero has to stay allowed here, because a burnDuration of 0 means burning forever.
    r.CheckNotNegative("burnDuration", def.burnDuration);
    r.CheckNotNegative("explosionDuration", def.explosionDuration);
    // Above 1 a wall would take heat away from the cell beyond it.
    r.CheckRange("wallHeatInsulation", def.wallHeatInsulation, 0.0f, 1.0f);
    CheckAssetName(r, "visualTemplate", def.visualTemplate);
    CheckAssetName(r, "icon", def.icon);
    CheckAssetName(r, "editorIcon", def.editorIcon);
    // Must stay after the last read and check: its answer alone decides whether def is accepted,
    // and out is not touched before it.
    if (!r.Finish()) return false;
    out = std::move(def);
    return true;
}

bool TileDef::Load(std::string_view name, TileDef& out) {
    std::string text;
    // The text is parsed only if it could be read. Passing name on as the file name makes it both
    // the definition's name and the one used in log lines.
    return engine::Resources::LoadText(name, text) && LoadFromText(text, name, out);
}
