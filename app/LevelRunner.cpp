/*
 * Plays a scripted level without a window and tells the result as JSON. Run has Load read the
 * settings, the tile database and the level, then Play makes an app, a board and a judge, carries
 * out the moves and collects the outcome. Frames are run only by Play's step lambda, which keeps
 * the step count, the quiet flag and the judge together. The board lives in the world of Play's
 * own app, so whatever is wanted of it must be in the outcome before Play returns. ParseMoves
 * turns a text script into the moves that Run and Play take.
 */
#include "app/LevelRunner.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "app/GoalJudge.h"
#include "data/SystemVariables.h"
#include "data/TileDatabase.h"
#include "data/TileLevelDef.h"
#include "data/TileLevelFile.h"
#include "engine/app/App.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "puzzle/Tile.h"
#include "puzzle/TileCell.h"
#include "puzzle/TileLevel.h"

using eDirection = TileDef::eDirection;

namespace {

// The result is a view into the same text, valid only as long as that text. The casts matter
// because isspace is undefined for a negative char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Spaces around the number are dropped, so "3, 4" works in a script, but anything else left over
// refuses it.
bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool ParseDirection(std::string_view s, eDirection& out) {
    std::string upper;
    for (char c : Trim(s)) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::pair<const char*, eDirection> kNames[] = {
        {"NORTH", eDirection::NORTH}, {"EAST", eDirection::EAST}, {"SOUTH", eDirection::SOUTH},
        {"WEST", eDirection::WEST},   {"N", eDirection::NORTH},   {"E", eDirection::EAST},
        {"S", eDirection::SOUTH},     {"W", eDirection::WEST}};
    for (const auto& [name, d] : kNames) {
        if (upper == name) {
            out = d;
            return true;
        }
    }
    return false;
}

// Empty parts are kept: "a;b;" gives "a", "b" and "", and an empty text gives one empty part. The
// loop runs one past the last character so that the final part is pushed too.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string KindName(TileDef::eTile kind) {
    std::string_view name = TileDef::TileKinds().Name(kind);
    // A kind without a name falls back to its number, so such kinds don't end up together under an
    // empty key.
    return name.empty() ? std::to_string(static_cast<int>(kind)) : std::string(name);
}

nlohmann::json Counts(const std::map<TileDef::eTile, int>& counts) {
    // Made an object at the start so that no counts print as {} and not as null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [kind, n] : counts) out[KindName(kind)] = n;
    return out;
}

// The tiles still on the grid, by kind, each at [x, y, z], in cell order and layers lowest first.
nlohmann::json TilesLeft(TileLevel& level) {
    // Needs a built level: the loops stay within its width, height and depth, and each cell is
    // used without a null test. A kind's array comes into being with its first tile, so kinds with
    // none left are absent.
    nlohmann::json out = nlohmann::json::object();
    for (int y = 0; y < level.height(); ++y)
        for (int z = 0; z < level.depth(); ++z)
            for (int x = 0; x < level.width(); ++x) {
                TileCell* cell =
                    level.GetTileCell({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
                for (int layer = 0; layer < TileDefCell::kLayerCount; ++layer)
                    if (Tile* t = (*cell)[static_cast<TileDefCell::eCellType>(layer)])
                        out[KindName(t->def->tileType)].push_back({x, y, z});
            }
    return out;
}

// A fingerprint of the board as play left it: every tile still on the grid with its kind, cell and layer, whether
// it burns or has burnt, and its heat to a thousandth. FNV-1a over that text, in hexadecimal.
std::string BoardDigest(TileLevel& level) {
    std::uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](const char* text) {
        for (const char* c = text; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    };
    char line[160];
    for (int y = 0; y < level.height(); ++y)
        for (int z = 0; z < level.depth(); ++z)
            for (int x = 0; x < level.width(); ++x) {
                TileCell* cell =
                    level.GetTileCell({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
                for (int layer = 0; layer < TileDefCell::kLayerCount; ++layer) {
                    const Tile* t = (*cell)[static_cast<TileDefCell::eCellType>(layer)];
                    if (!t) continue;
                    // Changing this format or the order of the loops changes the digest of an
                    // unchanged board. Heat enters with three decimals, so 0.50001 and 0.50002
                    // both read 0.500 and give the same digest.
                    std::snprintf(line, sizeof line, "%s %d %d %d %d %d %d %.3f;", KindName(t->def->tileType).c_str(),
                                  x, y, z, layer, t->isBurning ? 1 : 0, t->wasBurnt ? 1 : 0, t->heatLevel);
                    add(line);
                }
            }
    // Sixteen digits and the terminator; the zero padding keeps the length fixed.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

} // namespace

bool LevelRunner::ParseMoves(std::string_view text, std::vector<Move>& out, std::string& error) {
    // Gathered aside and moved to out at the end, so a refused script leaves the caller's list as
    // it was.
    std::vector<Move> moves;
    int index = 0;
    for (std::string_view item : Split(text, ';')) {
        // Empty items are counted before they are skipped, so an error gives the position between
        // semicolons: in "1,2,N;;x" the bad move is number 3.
        ++index;
        if (Trim(item).empty()) continue;
        std::vector<std::string_view> f = Split(item, ',');
        Move m;
        // The size test comes first because the fields are then read by index. "3,4,E,10" is x 3,
        // z 4, EAST after 10 steps; with three fields waitSteps keeps its -1. A written count
        // below 0 is refused, so waiting for quiet is asked for only by leaving the count out.
        bool ok = (f.size() == 3 || f.size() == 4) && ParseInt(f[0], m.x) && ParseInt(f[1], m.z) &&
                  ParseDirection(f[2], m.direction) &&
                  (f.size() == 3 || (ParseInt(f[3], m.waitSteps) && m.waitSteps >= 0));
        if (!ok) {
            error = "move " + std::to_string(index) + " \"" + std::string(Trim(item)) +
                    "\": expected x,z,DIRECTION or x,z,DIRECTION,steps";
            return false;
        }
        moves.push_back(m);
    }
    out = std::move(moves);
    return true;
}

bool LevelRunner::LevelAssetName(const std::string& given, std::string& name, std::string& error) {
    static constexpr const char* kRule =
        "a name without a folder is looked for in levels/, and \".txt\" is added when it has no extension";
    name = given;
    // "TL_001" becomes "levels/TL_001" here and "levels/TL_001.txt" below. From here on the name
    // has a slash, which the extension test relies on.
    if (name.find('/') == std::string::npos) name = "levels/" + name;
    const std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "levels/v1.2/TL_002" still gets ".txt".
    // "TL_001.json" keeps its extension and is refused next.
    if (dot == std::string::npos || dot < name.rfind('/')) name += ".txt";
    if (!name.ends_with(".txt")) {
        error = "level " + given + ": not a level file; levels are \".txt\" files such as levels/TL_001.txt";
        return false;
    }
    std::filesystem::path file;
    std::error_code ec;
    if (!engine::Resources::Resolve(name, file)) {
        error = "level " + given + ": not an asset name inside the assets folder";
        return false;
    }
    // The overload with ec reports trouble without throwing, so a path that can't be examined
    // counts as no such file.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "level " + given + ": looked for " + name + " in " + engine::Resources::Root().string() +
                " and found no such file (" + kRule + ")";
        return false;
    }
    return true;
}

bool LevelRunner::Load(const Options& options, std::shared_ptr<TileLevelDef>& level,
                       std::shared_ptr<SystemVariables>& sys, std::string& error) {
    // On failure sys, and later level, may already hold an object, so callers must go by the
    // return value.
    sys = std::make_shared<SystemVariables>();
    if (!SystemVariables::Load(options.settings, *sys)) {
        error = "settings " + options.settings + " refused";
        return false;
    }
    // Read before the level, whose loader takes it as an argument.
    TileDatabase db;
    if (!TileDatabase::Load(options.database, db)) {
        error = "tile database " + options.database + " refused";
        return false;
    }
    std::string name;
    if (!LevelAssetName(options.level, name, error)) return false;
    level = std::make_shared<TileLevelDef>();
    if (!TileLevelFile::Load(name, db, *level)) {
        error = "level " + name + " refused";
        return false;
    }
    return true;
}

// True means the files were loaded and the level was played, not that its goals were met or that
// every move was accepted; the outcome tells that. On false, outcome is untouched.
bool LevelRunner::Run(const Options& options, nlohmann::json& outcome, std::string& error) {
    std::shared_ptr<TileLevelDef> level;
    std::shared_ptr<SystemVariables> sys;
    if (!Load(options, level, sys, error)) return false;
    outcome = Play(level, sys, options.moves, options.stepLimit);
    return true;
}

TileLevel* LevelRunner::SetUpBoard(std::shared_ptr<const SystemVariables> sys) {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    GameManager* gm = managers->AddComponent<GameManager>();
    gm->sys = sys;
    engine::GameObject* levelObj = engine::GameObject::Create("TileLevel");
    TileLevel* level = levelObj->AddComponent<TileLevel>();
    level->tileLevelRoot = engine::GameObject::Create("TileLevelRoot", levelObj->transform());
    level->sys = std::move(sys);
    // Connected before the caller builds the level, so the manager is already listening during the
    // build, and before the caller can add listeners that read its counts.
    gm->ListenTo(level);
    return level;
}

nlohmann::json LevelRunner::Play(std::shared_ptr<TileLevelDef> levelDef, std::shared_ptr<const SystemVariables> sys,
                                 const std::vector<Move>& moves, int stepLimit) {
    // The game's own frame on a fresh clock, one fixed step a frame: slides and fly-ins run as tweens over their
    // time as on screen, so every fixed step sees the board as a window would; only the drawing is skipped.
    const float fixedStep = engine::Time::FixedDeltaTime();
    engine::App app({.headless = true, .frameTime = fixedStep});
    EngineModules::PlugInto(app);
    GameModules::RegisterTypes();
    app.world().CreateScene("LevelRunner");
    // Read now because sys is moved away on the next line. Without settings, a default
    // SystemVariables supplies the time.
    const float noMovesCheckTime = sys ? sys->noMovesCheckTime : SystemVariables{}.noMovesCheckTime;
    TileLevel* level = SetUpBoard(std::move(sys));
    GameManager* gm = GameManager::sInst;
    gm->ResetLevelCounters();
    std::optional<GoalJudge> judge;
    // Made after SetUpBoard, in which the manager began to listen. Without a level definition
    // there is no judge, and "goals" is an empty object.
    if (levelDef) judge.emplace(*level, *levelDef, *gm, noMovesCheckTime);
    if (judge) judge->SetBuilding(true);
    level->CreateLevel(levelDef);
    if (judge) judge->SetBuilding(false);

    nlohmann::json played = nlohmann::json::array();
    int steps = 0;
    bool quiet = false;
    auto step = [&] {
        app.RunFrame(fixedStep);
        ++steps;
        // Refreshed by each step, so between steps it tells how the last one left the board; it is
        // false until a step has run.
        quiet = !level->activelyChanging;
        if (judge) judge->StepDone(steps, fixedStep, level->activelyChanging);
    };
    bool outOfSteps = false;
    for (const Move& m : moves) {
        bool waited = false;
        // A wait of 0 runs no step and the move follows at once. A wait of 10 begun at step 5995
        // of 6000 gets only 5, so waited is false and the script ends there.
        if (m.waitSteps >= 0) {
            int i = 0;
            for (; i < m.waitSteps && steps < stepLimit; ++i) step();
            waited = i == m.waitSteps;
        } else {
            // Runs at least one step before looking at quiet, which would otherwise still describe
            // the board before the previous move.
            do step();
            while (!quiet && steps < stepLimit);
            waited = quiet;
        }
        if (!waited) {
            // The remaining moves are dropped and don't appear in "moves".
            outOfSteps = true;
            break;
        }
        const engine::Vector3 pos(static_cast<float>(m.x), 0, static_cast<float>(m.z));
        auto answer = level->MoveItemRequest(pos, Tile::DIRECTIONS[static_cast<int>(m.direction)]);
        if (answer == TileLevel::eTileMoveFail::ETMF_SUCCESS) {
            // The manager is told first, because the judge evaluates on the manager's counts. A
            // refused move reaches neither, but is still listed with its result and the script
            // goes on.
            gm->MoveSuccessful();
            if (judge) judge->MoveMade();
        }
        played.push_back({{"x", m.x},
                          {"z", m.z},
                          {"direction", std::string(TileDef::Directions().Name(m.direction))},
                          {"step", steps},
                          {"result", TileLevel::MoveFailName(answer)}});
    }
    // Lets the last move play out. With an empty script this is the only place where the level
    // runs at all.
    if (!outOfSteps) {
        do step();
        while (!quiet && steps < stepLimit);
    }

    nlohmann::json outcome;
    outcome["level"] = levelDef ? levelDef->assetName : "";
    outcome["built"] = level->IsBuilt();
    outcome["moves"] = played;
    // Counts every move asked for, refused ones included, while "moveCount" is the manager's own
    // count.
    outcome["movesPlayed"] = played.size();
    outcome["moveCount"] = gm->moveCount;
    outcome["steps"] = steps;
    outcome["quiet"] = quiet;
    outcome["burning"] = Counts(gm->tilesBurningCount);
    outcome["destroyed"] = Counts(gm->tileDestroyedCount);
    outcome["tiles"] = level->IsBuilt() ? TilesLeft(*level) : nlohmann::json::object();
    outcome["digest"] = level->IsBuilt() ? BoardDigest(*level) : std::string();
    outcome["goals"] = judge ? judge->ToJson() : nlohmann::json::object();
    // The outcome is complete by now, so nothing that clearing the board sets off can change it.
    level->ClearLevel();
    app.world().EndOfFrame();
    return outcome;
}
