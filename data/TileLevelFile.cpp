/*
 * Converts between level text and a TileLevelDef. Reading has two stages: Reader::Read goes
 * through the lines once, and the current section decides whether a line is taken as a setting,
 * legend entry, grid row or wall. Settings go straight into a local level, while grids and walls
 * are only collected. Build then checks these against the size and the legend and fills the cells,
 * so legend, layers and walls may follow the settings in any order. The first fault ends the
 * reading, and the caller's level is replaced only after full success. Write produces the same
 * form, choosing legend characters while it draws the grids.
 */
#include "data/TileLevelFile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace {

using D = TileDef::eDirection;
using L = TileDefCell::eCellType;

// Larger levels do not fit a phone screen; the caps also keep a bad size line from allocating wildly.
constexpr int kMaxSide = 64;
// Together with kMaxSide this limits a level to 64 * 64 * 8 = 32768 cells.
constexpr int kMaxHeight = 8;
// A float holds this power of two exactly. The next float below it is 2147483520, which still fits
// an int, while the text 2147483647 rounds up to the limit and is refused.
constexpr float kGoalTargetLimit = 2147483648.0f; // 2^31: the first whole number an int cannot hold

struct LayerName {
    L layer;
    std::string_view name;
};
// StartSection accepts these names and Write emits them, so both directions share one table. Its
// order is also the order in which Write puts out the layers of a grid level.
constexpr LayerName kLayerNames[] = {{L::C_BASE, "base"}, {L::C_AUX_BASE, "aux"}, {L::C_ITEM, "item"}};

std::string LayerNameOf(L layer) {
    for (const LayerName& n : kLayerNames)
        if (n.layer == layer) return std::string(n.name);
    // A layer without a grid name gets a placeholder, which keeps error messages printable.
    return "?";
}

std::string_view Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Splits at runs of blanks and tabs, so no empty words come out. The words are views into s and
// last only as long as its characters do.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Blanks at the end of s leave i equal to b, and this test drops the empty word they would
        // give.
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

// Accepts s only if the number uses up all of it: "12x" fails, and "7.5" fails for an int because
// parsing stops at the point. Leading blanks and a '+' are refused too. out may already be changed
// when the answer is false.
template <class N> bool ParseNumber(std::string_view s, N& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // from_chars also understands "inf" and "nan"; neither is usable as a delay or a goal target.
    if constexpr (std::is_floating_point_v<N>)
        if (ec == std::errc() && !std::isfinite(out)) return false;
    return !s.empty() && ec == std::errc() && p == end;
}

// to_chars gives the shortest text that reads back as the same value, so 0.1f becomes "0.1" and a
// float survives writing and reading unchanged.
template <class N> std::string Format(N value) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Legend characters: printable, and none of the characters the format itself gives meaning to.
bool IsLegendChar(char c) { return c > ' ' && c < 127 && c != '.' && c != ':' && c != '/' && c != '='; }

std::string CharText(char c) {
    if (c > ' ' && c < 127) return std::string("'") + c + "'";
    // The cast keeps bytes above 127 positive: 0xE9 is reported as code 233, not -23. A tab is
    // reported as code 9.
    return "code " + std::to_string(static_cast<unsigned char>(c));
}

// One layer grid as written, held until Build. The index of a row is its z, and the row texts are
// views into the text being read.
struct Grid {
    int headerLine = 0;
    L layer = L::C_BASE;
    int y = 0;
    std::vector<std::pair<int, std::string_view>> rows; // line, text
};

// A wall line with its cell and side exactly as written. The name is looked up in Build, and the
// line number is kept for errors found there.
struct Wall {
    int line = 0;
    int x = 0, y = 0, z = 0;
    D side = D::NONE;
    std::string name;
};

// Serves one Read call: the collected sections are not reset afterwards. It holds views of the
// text and file name and a reference to the definitions, so these must outlive it.
class Reader {
public:
    Reader(std::string_view text_, std::string_view fileName_, const TileDatabase& defs_,
           const std::set<std::string>* takenIds_)
        : text(text_), fileName(fileName_), defs(defs_), takenIds(takenIds_) {}

    bool Read(TileLevelDef& out);

private:
    // The answer is false on every call, so a caller can log and give up in one return statement.
    bool Fail(int line, const std::string& reason) {
        engine::Log::Error(std::string(fileName) + ":" + std::to_string(line) + ": " + reason);
        return false;
    }

    bool ReadSetting(int line, std::string_view key, std::string_view value, TileLevelDef& level);
    bool ReadLegend(int line, std::string_view entry);
    bool ReadWall(int line, std::string_view entry);
    bool StartSection(int line, std::string_view header);
    bool Build(TileLevelDef& level);

    std::string_view text;
    std::string_view fileName;
    const TileDatabase& defs;
    // Null means that the uniqueID is not compared with other levels.
    const std::set<std::string>* takenIds;

    // Reading starts in Settings and no header leads back there, so settings must stand before the
    // first header. AfterGrid follows the blank line that closes a grid and accepts nothing but
    // another header, which catches a grid split by a stray blank line.
    enum class Section {
        Settings,
        Legend,
        Layer,
        AfterGrid,
        Walls
    };
    Section section = Section::Settings;
    std::map<std::string, int> settingLines; // key -> line, to refuse repeats and to place later faults
    bool haveSize = false;
    std::map<char, std::shared_ptr<const TileDef>> legend;
    std::vector<Grid> grids;
    bool haveWalls = false;
    bool haveLegend = false;
    std::vector<Wall> walls;
};

bool Reader::Read(TileLevelDef& out) {
    TileLevelDef level;
    int line = 0;
    std::size_t pos = 0;
    // The end is marked by pos = size + 1, so a last line without a newline is still read: in
    // "a\nb" pos goes 0, 2, 4. A final newline yields one extra empty line, which does no harm.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++line;
        // Trailing white space (and a Windows line end) carries no meaning anywhere.
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
        std::string_view trimmed = Trim(raw);
        // Tested before the blank-line rule, so a comment between two grid rows does not end the
        // grid. No grid row can be lost here, since '/' is not a legend character.
        if (trimmed.starts_with("//")) continue;
        if (trimmed.empty()) {
            // A blank line ends a grid; elsewhere it is only spacing.
            if (section == Section::Layer) section = Section::AfterGrid;
            continue;
        }
        // Headers are recognised in every section, so a grid may be followed by one without a
        // blank line. A valid grid row cannot look like a header because ':' is not a legend
        // character.
        if (trimmed == "legend:" || trimmed == "walls:" || (trimmed.starts_with("layer ") && trimmed.ends_with(":"))) {
            if (!StartSection(line, trimmed)) return false;
            continue;
        }
        switch (section) {
        case Section::Settings: {
            // The first colon separates key and value; later ones belong to the value, so
            // "levelName: A: B" gives the name "A: B".
            std::size_t colon = trimmed.find(':');
            if (colon == std::string_view::npos) return Fail(line, "expected \"key: value\" or a section header");
            if (!ReadSetting(line, Trim(trimmed.substr(0, colon)), Trim(trimmed.substr(colon + 1)), level))
                return false;
            break;
        }
        case Section::Legend:
            if (!ReadLegend(line, trimmed)) return false;
            break;
        // Stores raw, not trimmed, so that a character's index stays its x. A leading blank counts
        // as a column and is refused in Build instead of shifting the tiles west.
        case Section::Layer: grids.back().rows.emplace_back(line, raw); break;
        case Section::AfterGrid:
            return Fail(line, "expected a section header (\"legend:\", \"layer ...:\" or \"walls:\")");
        case Section::Walls:
            if (!ReadWall(line, trimmed)) return false;
            break;
        }
    }
    // Line by line checks are done; what depends on the size, the legend or several sections
    // together is checked here.
    if (!Build(level)) return false;
    out = std::move(level);
    return true;
}

// Expects a trimmed header in one of the three shapes tested in Read. Legend and wall list may
// each come once, layers once per layer and grid level.
bool Reader::StartSection(int line, std::string_view header) {
    if (header == "legend:") {
        if (haveLegend) return Fail(line, "the legend is given twice");
        haveLegend = true;
        section = Section::Legend;
        return true;
    }
    if (header == "walls:") {
        if (haveWalls) return Fail(line, "the wall list is given twice");
        haveWalls = true;
        section = Section::Walls;
        return true;
    }
    // Cuts off "layer " (6 characters) and the final colon: "layer item 1:" has 13 characters, and
    // the 6 from index 6 are "item 1". The shortest header let through, "layer :", gives an empty
    // text and no words.
    std::vector<std::string_view> words = Words(header.substr(6, header.size() - 7));
    Grid grid;
    grid.headerLine = line;
    bool known = false;
    if (!words.empty()) {
        for (const LayerName& n : kLayerNames) {
            if (n.name == words[0]) {
                grid.layer = n.layer;
                known = true;
            }
        }
    }
    // An empty word list leaves known false, so words[0] below is read only when it exists.
    if (!known || words.size() > 2)
        return Fail(line, "expected \"layer base:\", \"layer aux:\" or \"layer item:\", optionally with a grid level");
    if (words.size() == 2 && (!ParseNumber(words[1], grid.y) || grid.y < 0))
        return Fail(line, "the grid level of a layer must be a whole number, 0 or more");
    // A missing grid level counts as 0, so "layer base:" and "layer base 0:" name the same grid.
    // Whether the level has room for it is left to Build.
    for (const Grid& g : grids)
        if (g.layer == grid.layer && g.y == grid.y)
            return Fail(line, "layer " + std::string(words[0]) + " " + std::to_string(grid.y) +
                                  " is given twice (first on line " + std::to_string(g.headerLine) + ")");
    grids.push_back(grid);
    section = Section::Layer;
    return true;
}

// Checks one setting and stores it in level. Values that depend on other settings are settled in
// Build, so the keys may come in any order.
bool Reader::ReadSetting(int line, std::string_view key, std::string_view value, TileLevelDef& level) {
    std::string k(key);
    // Goals are the one setting that may repeat; each line appends one, and the line order becomes
    // the display order.
    if (k != "goal") {
        auto [it, fresh] = settingLines.emplace(k, line);
        if (!fresh)
            return Fail(line, "\"" + k + "\" is given twice (first on line " + std::to_string(it->second) + ")");
    }
    std::vector<std::string_view> words = Words(value);
    // maxCount must not exceed the size of outs. Entries without a word keep what the caller put
    // there, which is how optional numbers get their defaults.
    auto wholeNumbers = [&](std::size_t minCount, std::size_t maxCount, int* outs) {
        if (words.size() < minCount || words.size() > maxCount) return false;
        for (std::size_t i = 0; i < words.size(); ++i)
            if (!ParseNumber(words[i], outs[i])) return false;
        return true;
    };

    if (k == "levelName") {
        level.levelName = std::string(value);
    } else if (k == "uniqueID") {
        level.uniqueID = std::string(value);
        if (level.uniqueID.empty()) return Fail(line, "the uniqueID is empty");
        if (!TileLevelDef::IsSafeUniqueID(level.uniqueID))
            return Fail(line, "the uniqueID \"" + level.uniqueID + "\" may hold only letters, digits, '_' and '-'");
        if (takenIds && takenIds->count(level.uniqueID))
            return Fail(line, "the uniqueID \"" + level.uniqueID + "\" is already used by another level");
    } else if (k == "size") {
        // The preset 1 is the height when only two numbers are given: "size: 9 7" becomes 9 by 7
        // by 1.
        int size[3] = {0, 0, 1};
        if (!wholeNumbers(2, 3, size))
            return Fail(line, "expected \"size: width depth\" or \"size: width depth height\"");
        if (size[0] <= 0 || size[1] <= 0 || size[2] <= 0) return Fail(line, "the size must be positive");
        // Refused here, before Build allocates the cells.
        if (size[0] > kMaxSide || size[1] > kMaxSide || size[2] > kMaxHeight)
            return Fail(line, "the size is too big (at most " + std::to_string(kMaxSide) + " by " +
                                  std::to_string(kMaxSide) + " by " + std::to_string(kMaxHeight) + ")");
        level.width = size[0];
        level.depth = size[1];
        level.height = size[2];
        haveSize = true;
    } else if (k == "target") {
        int size[3] = {0, 0, 0};
        if (!wholeNumbers(3, 3, size)) return Fail(line, "expected \"target: width depth height\"");
        level.targetWidth = size[0];
        level.targetDepth = size[1];
        level.targetHeight = size[2];
    } else if (k == "moves") {
        if (words.size() != 1 || !ParseNumber(words[0], level.moves))
            return Fail(line, "\"moves\" must be a whole number");
    } else if (k == "delayToFinish") {
        if (words.size() != 1 || !ParseNumber(words[0], level.delayToFinish))
            return Fail(line, "\"delayToFinish\" must be a number of seconds");
        // NaN has already been refused by ParseNumber, so this comparison covers the remaining bad
        // values.
        if (level.delayToFinish < 0) return Fail(line, "\"delayToFinish\" must not be negative");
    } else if (k == "goal") {
        TileLevelDef::Goal goal;
        if (words.size() != 3)
            return Fail(line, "expected \"goal: kind target tileKind\", e.g. \"goal: EG_ITEMS_BURNED 2 ET_CRATE\"");
        if (!TileLevelDef::GoalKinds().Parse(words[0], goal.type))
            return Fail(line, "unknown goal kind \"" + std::string(words[0]) + "\"");
        // The game counts towards the target in an int; a target beyond one could never be reached.
        if (!ParseNumber(words[1], goal.value0) || goal.value0 < 0 || goal.value0 >= kGoalTargetLimit)
            return Fail(line, "a goal's target must be a number, 0 or more and below 2147483648");
        if (!TileDef::TileKinds().Parse(words[2], goal.tileType))
            return Fail(line, "unknown tile kind \"" + std::string(words[2]) + "\"");
        level.goals.push_back(goal);
    } else if (k == "rated") {
        // The comparison is exact: "True" or "1" is refused.
        if (value != "true" && value != "false") return Fail(line, "\"rated\" must be true or false");
        level.rated = value == "true";
    } else if (k == "difficultyRating" || k == "funFactor") {
        int rating = 0;
        if (words.size() != 1 || !ParseNumber(words[0], rating) || rating < 0 || rating > 10)
            return Fail(line, "\"" + k + "\" must be a whole number from 0 to 10");
        (k == "funFactor" ? level.funFactor : level.difficultyRating) = rating;
    } else if (k == "lastModified") {
        if (words.size() != 1 || !ParseNumber(words[0], level.lastModified))
            return Fail(line, "\"lastModified\" must be a whole number");
    } else {
        // Refusing unknown keys makes a misspelt setting show up instead of silently leaving its
        // default.
        return Fail(line, "unknown key \"" + k + "\"");
    }
    return true;
}

// Splits at the first '='. As '=' cannot be a legend character, that is the separator even if the
// name contains another one. Without any '=' both parts stay empty and the entry is refused.
bool Reader::ReadLegend(int line, std::string_view entry) {
    std::size_t eq = entry.find('=');
    std::string_view symbol = eq == std::string_view::npos ? std::string_view{} : Trim(entry.substr(0, eq));
    std::string_view name = eq == std::string_view::npos ? std::string_view{} : Trim(entry.substr(eq + 1));
    // The size counts bytes, so a character that UTF-8 encodes in several bytes is refused.
    if (symbol.size() != 1 || name.empty()) return Fail(line, "expected a legend entry \"c = tileDefName\"");
    char c = symbol[0];
    if (!IsLegendChar(c))
        return Fail(line, CharText(c) + " cannot stand for a tile ('.' is an empty layer; ':', '/', '=' are taken)");
    // Only the character must be unique; two characters may stand for the same definition.
    if (legend.count(c)) return Fail(line, "legend character " + CharText(c) + " is given twice");
    auto def = defs.Find(name);
    if (!def) return Fail(line, "unknown tile definition \"" + std::string(name) + "\"");
    legend.emplace(c, std::move(def));
    return true;
}

// Checks the form of a wall line. Position, definition and repeats wait for Build.
bool Reader::ReadWall(int line, std::string_view entry) {
    std::vector<std::string_view> words = Words(entry);
    Wall wall;
    wall.line = line;
    bool coords = false;
    // The short form leaves wall.y at 0, the lowest grid level.
    if (words.size() == 4) coords = ParseNumber(words[0], wall.x) && ParseNumber(words[1], wall.z);
    else if (words.size() == 5)
        coords = ParseNumber(words[0], wall.x) && ParseNumber(words[1], wall.y) && ParseNumber(words[2], wall.z);
    if (!coords) return Fail(line, "expected a wall \"x z SIDE tileDefName\" or \"x y z SIDE tileDefName\"");
    // Side and name are taken from the end, so both forms share this code. The check above
    // guarantees at least four words.
    std::string_view side = words[words.size() - 2];
    if (!TileDef::Directions().FromName(side, wall.side) || wall.side == D::NONE)
        return Fail(line, "a wall's side must be NORTH, EAST, SOUTH or WEST, not \"" + std::string(side) + "\"");
    wall.name = std::string(words.back());
    walls.push_back(std::move(wall));
    return true;
}

bool Reader::Build(TileLevelDef& level) {
    if (!haveSize) return Fail(1, "the level has no \"size\"");
    if (!settingLines.count("uniqueID")) return Fail(1, "the level has no \"uniqueID\"");
    // Done after all settings are read, because the size may be given anywhere among them.
    if (!settingLines.count("target")) {
        level.targetWidth = level.width;
        level.targetDepth = level.depth;
        level.targetHeight = level.height;
    }
    // ReadSetting has already made sure that the three sizes are positive. The cells start empty,
    // so a layer without a grid simply stays empty.
    level.InitialiseTiles(level.width, level.depth, level.height);

    for (const Grid& grid : grids) {
        std::string layerName = LayerNameOf(grid.layer);
        if (grid.y >= level.height)
            return Fail(grid.headerLine, "layer " + layerName + " " + std::to_string(grid.y) +
                                             " lies above the level's height " + std::to_string(level.height));
        // Row 0 is z = 0, the north edge. A header without rows counts as 0 rows and is refused
        // too.
        if (static_cast<int>(grid.rows.size()) != level.depth)
            return Fail(grid.headerLine, "layer " + layerName + " has " + std::to_string(grid.rows.size()) +
                                             " rows; the size needs " + std::to_string(level.depth));
        for (int z = 0; z < level.depth; ++z) {
            const auto& [line, row] = grid.rows[static_cast<std::size_t>(z)];
            // Trailing blanks were cut in Read, so a short row cannot be padded with them; empty
            // places need a '.'.
            if (static_cast<int>(row.size()) != level.width)
                return Fail(line, "the row has " + std::to_string(row.size()) + " characters; the size needs " +
                                      std::to_string(level.width));
            for (int x = 0; x < level.width; ++x) {
                char c = row[static_cast<std::size_t>(x)];
                if (c == '.') continue;
                auto it = legend.find(c);
                if (it == legend.end())
                    return Fail(line, "unknown legend character " + CharText(c) + " in column " + std::to_string(x));
                const auto& def = it->second;
                if (def->IsWall()) return Fail(line, "\"" + def->name + "\" is a wall; walls belong in the wall list");
                // The layer comes from the header and the kind from the definition, and they must
                // agree: an item definition in the base grid is refused.
                if (def->cellType != grid.layer)
                    return Fail(line, "\"" + def->name + "\" is a " +
                                          std::string(TileDefCell::CellTypes().Name(def->cellType)) +
                                          " definition, placed in layer " + layerName);
                (*level.CellAt(x, grid.y, z))[grid.layer] = def;
            }
        }
    }

    // Walls are checked for repeats by the boundary they stand on, whichever of its two sides names it.
    std::map<std::tuple<int, int, int, D>, int> boundaries;
    // Definitions and positions are checked before anything is stored, and the line numbers kept
    // in boundaries let a repeat name the earlier wall.
    for (const Wall& wall : walls) {
        if (!level.IsInside(wall.x, wall.y, wall.z))
            return Fail(wall.line, "the wall's cell (" + std::to_string(wall.x) + ", " + std::to_string(wall.z) +
                                       ") is outside the level");
        auto def = defs.Find(wall.name);
        if (!def) return Fail(wall.line, "unknown tile definition \"" + wall.name + "\"");
        if (!def->IsWall())
            return Fail(wall.line,
                        "\"" + wall.name + "\" is not a wall; it belongs in layer " + LayerNameOf(def->cellType));
        int x = wall.x, z = wall.z;
        D side = wall.side;
        // Names the shared boundary from its eastern or southern cell. With width 9, "3 2 EAST"
        // gets the key of "4 2 WEST", so giving both is a repeat. In column 8 EAST stays, as no
        // cell lies beyond it.
        if (side == D::EAST && x < level.width - 1) {
            ++x;
            side = D::WEST;
        } else if (side == D::SOUTH && z < level.depth - 1) {
            ++z;
            side = D::NORTH;
        }
        auto [it, fresh] = boundaries.emplace(std::make_tuple(x, wall.y, z, side), wall.line);
        if (!fresh)
            return Fail(wall.line, "this wall stands where the wall of line " + std::to_string(it->second) + " stands");
        // Stored on the side that was written; the moved x, z and side serve only as the key.
        level.CellAt(wall.x, wall.y, wall.z)->walls[static_cast<std::size_t>(wall.side)] = def;
    }
    // Runs after all walls are in place. Since repeats were refused, no two listed walls compete
    // for one stored place.
    level.FixEdgeWalls();
    return true;
}

} // namespace

// The name is set on the local level before the move, so out receives a complete level or is not
// touched at all.
bool TileLevelFile::LoadFromText(std::string_view text, std::string_view fileName, const TileDatabase& defs,
                                 TileLevelDef& out, const std::set<std::string>* takenIds) {
    TileLevelDef level;
    if (!Reader(text, fileName, defs, takenIds).Read(level)) return false;
    level.assetName = std::string(fileName);
    out = std::move(level);
    return true;
}

bool TileLevelFile::Load(std::string_view name, const TileDatabase& defs, TileLevelDef& out,
                         const std::set<std::string>* takenIds) {
    std::string text;
    // If the text cannot be loaded, the parser is not run and out keeps its value.
    return engine::Resources::LoadText(name, text) && LoadFromText(text, name, defs, out, takenIds);
}

// Settings come first because the reader accepts them only before the first section header.
std::string TileLevelFile::Write(const TileLevelDef& level) {
    std::ostringstream o;
    o << "levelName: " << level.levelName << "\n";
    o << "uniqueID: " << level.uniqueID << "\n";
    o << "size: " << level.width << " " << level.depth;
    // The height is left out when it is 1, the reader's default. Layer headers and walls below
    // leave out their grid level under the same condition.
    if (level.height != 1) o << " " << level.height;
    o << "\n";
    o << "target: " << level.targetWidth << " " << level.targetDepth << " " << level.targetHeight << "\n";
    o << "moves: " << level.moves << "\n";
    // Format keeps the exact float; the stream's default of six significant digits could lose some
    // of it.
    o << "delayToFinish: " << Format(level.delayToFinish) << "\n";
    for (const TileLevelDef::Goal& g : level.goals)
        o << "goal: " << TileLevelDef::GoalKinds().Name(g.type) << " " << Format(g.value0) << " "
          << TileDef::TileKinds().Name(g.tileType) << "\n";
    o << "rated: " << (level.rated ? "true" : "false") << "\n";
    o << "difficultyRating: " << level.difficultyRating << "\n";
    o << "funFactor: " << level.funFactor << "\n";
    o << "lastModified: " << level.lastModified << "\n";

    // One character per definition: the first free letter of its name (lower case first), else one of a pool.
    std::map<const TileDef*, char> symbols;
    // Keeps the order of first use. The map is ordered by address, so listing the legend from it
    // could change the order from run to run.
    std::vector<const TileDef*> order;
    std::set<char> used;
    const std::string pool = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#%&*+@$!?^~-_";
    // Returns the character already given to def or picks a new one, recording it for the legend.
    auto symbolOf = [&](const TileDef* def) {
        auto it = symbols.find(def);
        if (it != symbols.end()) return it->second;
        char chosen = 0;
        // Uses the part after the last '/'. Without a slash, rfind gives npos and npos + 1 wraps
        // to 0, which takes the whole name.
        std::string base = def->name.substr(def->name.rfind('/') + 1);
        std::string lower = base;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // For "Crate" and then "Crane", the first gets 'c' and the second, finding 'c' used, gets
        // 'r'.
        for (char c : lower + base + pool) {
            if (IsLegendChar(c) && !used.count(c)) {
                chosen = c;
                break;
            }
        }
        if (!chosen) {
            engine::Log::Error("TileLevelFile: more definitions than legend characters in " + level.assetName);
            chosen = '?';
        }
        used.insert(chosen);
        symbols.emplace(def, chosen);
        order.push_back(def);
        return chosen;
    };

    // The grids go to a stream of their own because drawing them is what fills the legend, which
    // must be complete when it is written ahead of them.
    std::ostringstream grids;
    for (int y = 0; y < level.height; ++y) {
        for (const LayerName& n : kLayerNames) {
            bool any = false;
            // The search stops at the first filled cell. A layer with none is left out, since
            // reading starts from empty cells.
            for (int z = 0; z < level.depth && !any; ++z)
                for (int x = 0; x < level.width && !any; ++x)
                    any = level.CellAt(x, y, z) && (*level.CellAt(x, y, z))[n.layer];
            if (!any) continue;
            grids << "\nlayer " << n.name;
            if (level.height != 1) grids << " " << y;
            grids << ":\n";
            // One line per z from north to south and one character per x, the order in which Build
            // reads them.
            for (int z = 0; z < level.depth; ++z) {
                for (int x = 0; x < level.width; ++x) {
                    const TileDefCell* cell = level.CellAt(x, y, z);
                    const TileDef* def = cell ? (*cell)[n.layer].get() : nullptr;
                    grids << (def ? symbolOf(def) : '.');
                }
                grids << "\n";
            }
        }
    }
    // Collected separately so that the "walls:" header appears only if there is a wall.
    std::ostringstream wallList;
    for (int y = 0; y < level.height; ++y)
        for (int z = 0; z < level.depth; ++z)
            for (int x = 0; x < level.width; ++x)
                if (const TileDefCell* cell = level.CellAt(x, y, z))
                    for (int side = 1; side < TileDefCell::kWallSlotCount; ++side)
                        if (const auto& def = cell->walls[static_cast<std::size_t>(side)]) {
                            // The fields follow ReadWall: four words in a level of height 1, five
                            // with y otherwise. The slot number is the direction's value, the same
                            // mapping Build uses to store a wall.
                            wallList << x << " ";
                            if (level.height != 1) wallList << y << " ";
                            wallList << z << " " << TileDef::Directions().Name(static_cast<D>(side)) << " " << def->name
                                     << "\n";
                        }

    // Walls name their definitions directly, so a level with nothing in its grids needs no legend.
    if (!order.empty()) {
        o << "\nlegend:\n";
        for (const TileDef* def : order) o << symbols[def] << " = " << def->name << "\n";
    }
    o << grids.str();
    if (!wallList.str().empty()) o << "\nwalls:\n" << wallList.str();
    return o.str();
}
