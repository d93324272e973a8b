// A language table: refused with a reason, leaving the table loaded before as it was; or read into at most
// the languages a table may have, every entry found again by its key in any ASCII case.
#include <cctype>

#include "data/LanguageTable.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LanguageTable table;
    fuzz::Require(LanguageTable::LoadFromText("KEY\t\tOld\n#OLD\t\tkept\n", "old.tsv", table), "a plain table loads");
    engine::LogCapture log;
    const bool loaded = LanguageTable::LoadFromText(fuzz::Text(data, size), "fuzz.tsv", table);
    fuzz::RequireRefusalLogged(loaded, log, "the language table");
    if (!loaded) {
        const std::string* kept = table.Find(0, "#old");
        fuzz::Require(table.LanguageCount() == 1 && kept && *kept == "kept", "a refused table leaves the old one");
        return 0;
    }
    fuzz::Require(table.LanguageCount() >= 1 && table.LanguageCount() <= static_cast<int>(LanguageTable::kMaxLanguages),
                  "a table has from one language to the most a table may have");
    for (int language = 0; language < table.LanguageCount(); ++language)
        for (const auto& [key, text] : table.EntriesOf(language)) {
            std::string lower = key;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            const std::string* found = table.Find(language, lower);
            fuzz::Require(found == &text, "an entry is found by its key in any ASCII case");
        }
    return 0;
}
