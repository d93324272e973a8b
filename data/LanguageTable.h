#pragma once
// The language table: every text of the game in every language, read from a tab-separated file (the
// format is in data/README.md). One map per language from the upper-cased key to its text.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LanguageTable {
public:
    // Keys compare and hash with ASCII letters upper-cased, so a look-up needs no upper-cased copy.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Entries = std::unordered_map<std::string, std::string, KeyHash, KeyEqual>;

    // Far more languages than any platform lists; a wider table is refused, as each column costs a map.
    static constexpr std::size_t kMaxLanguages = 256;

    // Reads a table. The faults that keep a table usable (a repeated key, a line with more cells than the
    // first) are warned about as "file:line: reason" and read around. Without a usable table (no line, or a
    // first line of fewer than three cells or more than kMaxLanguages language columns) the error goes to the log, out
    // is unchanged and the answer is false. verbose logs every line and entry as it is read.
    static bool LoadFromText(std::string_view text, std::string_view fileName, LanguageTable& out,
                             bool verbose = false);
    // Reads the asset of that name, e.g. "localisation/LanguageTable.tsv".
    static bool Load(std::string_view name, LanguageTable& out, bool verbose = false);

    // The language columns; 0 for an empty table.
    int LanguageCount() const { return static_cast<int>(languages.size()); }
    // The text of key in a language, ignoring ASCII case; null when the language has no such key or
    // there is no such language. Allocates nothing.
    const std::string* Find(int language, std::string_view key) const;
    // A language's keys and texts; an empty map for a language the table does not have.
    const Entries& EntriesOf(int language) const;

    // Upper-cases the ASCII letters only; other bytes (UTF-8 included) stay as they are.
    static std::string UpperKey(std::string_view key);

private:
    std::vector<Entries> languages;
};
