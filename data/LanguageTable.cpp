/*
 * Turns tab-separated text into one key-to-text map per language and answers look-ups from those
 * maps. Load fetches an asset's text and hands it to LoadFromText, which cuts it into lines,
 * splits them into cells and cleans the text cells. The first line that is not blank sets the
 * number of languages, then is stored like the lines after it. Hashing, comparing and storing keys
 * all go through AsciiUpper, so they agree on case.
 */
#include "data/LanguageTable.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Left in place, these bytes would become part of the first key, and a look-up of that key would
// miss.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The key cell, the notes cell, then one cell per language.
constexpr std::size_t kFirstTextCell = 2;

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The cells of one line, split at every tab; empty cells are kept.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    // The cells are views into line, so they last only as long as the text behind it. A line with
    // n tabs gives n + 1 cells, so a tab at the end adds an empty last cell.
    cells.clear();
    for (std::size_t start = 0;;) {
        std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return;
        start = tab + 1;
    }
}

// A text cell: its outer double quotes go (quotes inside stay), and each backslash-n becomes a line break.
std::string TextOfCell(std::string_view cell) {
    // Whole runs of quotes go at either end, not just one pair: ""a"b" becomes a"b. An empty cell,
    // or one of quotes alone, gives an empty text.
    std::size_t first = cell.find_first_not_of('"');
    if (first == std::string_view::npos) return {};
    cell = cell.substr(first, cell.find_last_not_of('"') - first + 1);
    std::string text;
    text.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += cell[i];
        }
    }
    return text;
}

} // namespace

std::size_t LanguageTable::KeyHash::operator()(std::string_view key) const {
    std::size_t hash = 14695981039346656037ull; // FNV-1a
    for (char c : key) {
        // The case must be folded as in KeyEqual: keys that compare equal need equal hashes, or
        // find would miss them. The cast keeps bytes from 0x80 up from being sign-extended.
        hash ^= static_cast<unsigned char>(AsciiUpper(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool LanguageTable::KeyEqual::operator()(std::string_view a, std::string_view b) const {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

std::string LanguageTable::UpperKey(std::string_view key) {
    std::string upper(key);
    for (char& c : upper) c = AsciiUpper(c);
    return upper;
}

const std::string* LanguageTable::Find(int language, std::string_view key) const {
    if (language < 0 || language >= LanguageCount()) return nullptr;
    const Entries& entries = languages[static_cast<std::size_t>(language)];
    auto it = entries.find(key);
    // The pointer leads into the map, so it holds until the table is loaded again or destroyed.
    return it == entries.end() ? nullptr : &it->second;
}

const LanguageTable::Entries& LanguageTable::EntriesOf(int language) const {
    // Static, so that the reference returned for an unknown language stays valid.
    static const Entries none;
    if (language < 0 || language >= LanguageCount()) return none;
    return languages[static_cast<std::size_t>(language)];
}

bool LanguageTable::LoadFromText(std::string_view text, std::string_view fileName, LanguageTable& out, bool verbose) {
    const std::string where(fileName);
    auto at = [&where](int line) { return where + ":" + std::to_string(line) + ": "; };
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    std::vector<Entries> languages;
    std::size_t cellCount = 0; // of the first line, which fixes the table
    std::vector<std::string_view> cells;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a line break ends at text.size(); start then passes the end and the
        // loop stops.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Files saved on Windows end their lines in "\r\n".
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (verbose) engine::Log::Info("TXT: " + std::string(line));
        SplitCells(line, cells);
        // 0 means that no line has been accepted yet; an accepted first line has at least three
        // cells.
        if (cellCount == 0) {
            if (cells.size() <= kFirstTextCell) {
                engine::Log::Error(at(lineNumber) + "Error in localization file. Probably not separated by TABs.");
                return false;
            }
            if (cells.size() - kFirstTextCell > kMaxLanguages) {
                engine::Log::Error(at(lineNumber) + std::to_string(cells.size() - kFirstTextCell) +
                                   " language columns, more than the " + std::to_string(kMaxLanguages) +
                                   " a table may have");
                return false;
            }
            cellCount = cells.size();
            languages.resize(cellCount - kFirstTextCell);
        } else if (cells.size() > cellCount) {
            engine::Log::Warning(at(lineNumber) + std::to_string(cells.size()) + " cells, more than the " +
                                 std::to_string(cellCount) + " of the first line; the extra cells are ignored");
            // Keeps j - kFirstTextCell below the size of languages in the loop further down.
            cells.resize(cellCount);
        }
        if (cells[0].empty()) continue;
        std::string key = UpperKey(cells[0]);
        // A short line leaves its key out of the remaining languages, so Find gives null there,
        // while an empty cell is stored as an empty text.
        for (std::size_t j = kFirstTextCell; j < cells.size(); ++j) {
            Entries& entries = languages[j - kFirstTextCell];
            std::string entry = TextOfCell(cells[j]);
            if (verbose)
                engine::Log::Info("Entry: [" + std::to_string(j - kFirstTextCell) + "] " + key + " : " + entry);
            // The first text wins, judged per language: if a key's first line stops after language
            // 0, a later line with that key can still supply language 1.
            if (entries.contains(key)) {
                engine::Log::Warning(at(lineNumber) + "Text key already used in file: " + key + " in language " +
                                     std::to_string(j));
                continue;
            }
            // The key is copied, not moved, because the next columns need it too.
            entries.emplace(key, std::move(entry));
        }
    }
    if (cellCount == 0) {
        engine::Log::Error(where + ": Error in localization file. It holds no line.");
        return false;
    }
    out.languages = std::move(languages);
    return true;
}

bool LanguageTable::Load(std::string_view name, LanguageTable& out, bool verbose) {
    std::string text;
    if (!engine::Resources::LoadText(name, text)) return false; // logged
    return LoadFromText(text, name, out, verbose);
}
