// The language table's reader: what a table gives, what it reads around with a warning, what it refuses.
#include <string>

#include <gtest/gtest.h>

#include "data/LanguageTable.h"
#include "engine/base/Log.h"
#include "tests/data/DataTestSupport.h"

namespace {

using engine::LogLevel;

std::string TextOf(const LanguageTable& t, int language, const char* key) {
    const std::string* text = t.Find(language, key);
    return text ? *text : "<none>";
}

TEST(LanguageTable, TheFirstLineFixesTheLanguagesAndGivesItsOwnEntries) {
    LanguageTable t;
    engine::LogCapture log;
    ASSERT_TRUE(LanguageTable::LoadFromText("KEY\tNOTE\tEnglish\tFrench\n#PLAY\tbutton\tPlay\tJouer\n", "t.tsv", t));
    EXPECT_EQ(t.LanguageCount(), 2);
    EXPECT_EQ(TextOf(t, 0, "KEY"), "English");
    EXPECT_EQ(TextOf(t, 1, "KEY"), "French");
    EXPECT_EQ(TextOf(t, 1, "#PLAY"), "Jouer");
    EXPECT_EQ(TextOf(t, 2, "#PLAY"), "<none>"); // no such language
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST(LanguageTable, TextCellsLoseOuterQuotesAndTurnBackslashNIntoALineBreak) {
    // CRLF line ends and a byte-order mark, as a spreadsheet saves them on Windows.
    const std::string file = "\xEF\xBB\xBFLANGUAGENAME\t\tEnglish\tFrench\r\n"
                             "#two\t\tHello\\nWorld\t\"Salut\"\r\n"
                             "\r\n"
                             "#quoted\t\t\"\"say \"hi\" twice\"\"\t\"Hi\"\r\n"
                             "#tail\t\t\"\"\t\"\r\n";
    LanguageTable t;
    ASSERT_TRUE(LanguageTable::LoadFromText(file, "crlf.tsv", t));
    EXPECT_EQ(TextOf(t, 0, "LANGUAGENAME"), "English"); // the byte-order mark is not part of the key
    EXPECT_EQ(TextOf(t, 1, "LANGUAGENAME"), "French");  // nor is the "\r" part of the last cell
    EXPECT_EQ(TextOf(t, 0, "#TWO"), "Hello\nWorld");
    EXPECT_EQ(TextOf(t, 1, "#TWO"), "Salut");
    EXPECT_EQ(TextOf(t, 0, "#QUOTED"), "say \"hi\" twice");
    EXPECT_EQ(TextOf(t, 1, "#QUOTED"), "Hi");
    EXPECT_EQ(TextOf(t, 0, "#TAIL"), "");
    EXPECT_EQ(TextOf(t, 1, "#TAIL"), "");
}

TEST(LanguageTable, KeysAreUpperCasedInAsciiOnlyAndFoundIgnoringAsciiCase) {
    LanguageTable t;
    ASSERT_TRUE(
        LanguageTable::LoadFromText("K\t\tA\n#café\t\tcoffee\n#plain key \t\tspaced\n\t\tno key\n", "k.tsv", t));
    EXPECT_EQ(t.EntriesOf(0).count("#CAFé"), 1u); // é is not an ASCII letter and stays as it is
    EXPECT_EQ(TextOf(t, 0, "#Café"), "coffee");
    EXPECT_EQ(TextOf(t, 0, "#CAFÉ"), "<none>");
    EXPECT_EQ(TextOf(t, 0, "#PLAIN KEY "), "spaced"); // keys are not trimmed
    EXPECT_EQ(TextOf(t, 0, "#PLAIN KEY"), "<none>");
    EXPECT_EQ(t.EntriesOf(0).size(), 3u); // the line with an empty key gives nothing
    EXPECT_EQ(LanguageTable::UpperKey("#straße"), "#STRAßE");
}

TEST(LanguageTable, ARepeatedKeyKeepsItsFirstTextAndIsWarnedAboutWithItsLine) {
    LanguageTable t;
    engine::LogCapture log;
    ASSERT_TRUE(LanguageTable::LoadFromText("K\t\tA\tB\n#X\t\tfirst\tpremier\n#x\t\tsecond\tsecond\n", "rep.tsv", t));
    EXPECT_EQ(TextOf(t, 0, "#X"), "first");
    EXPECT_EQ(TextOf(t, 1, "#X"), "premier");
    // The language is named by its column: 2 is the first language.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rep.tsv:3: Text key already used in file: #X in language 2"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rep.tsv:3: Text key already used in file: #X in language 3"));
}

TEST(LanguageTable, CellsBeyondTheFirstLinesAreIgnoredWithAWarning) {
    LanguageTable t;
    engine::LogCapture log;
    ASSERT_TRUE(LanguageTable::LoadFromText("K\t\tA\n#LONG\t\tone\ttwo\tthree\n#SHORT\n", "long.tsv", t));
    EXPECT_EQ(t.LanguageCount(), 1);
    EXPECT_EQ(TextOf(t, 0, "#LONG"), "one");
    EXPECT_EQ(TextOf(t, 0, "#SHORT"), "<none>"); // a line without a text cell gives no entry
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "long.tsv:2: 5 cells, more than the 3 of the first line"));
}

TEST(LanguageTable, ATableWithoutLanguagesOrWithTooManyIsRefusedAndLeavesTheOldOne) {
    // The first line of a table with `languages` columns, and a line of texts.
    const auto wide = [](std::size_t languages) {
        std::string header = "KEY\tNOTE", texts = "#PLAY\t";
        for (std::size_t i = 0; i < languages; ++i) header += "\tL" + std::to_string(i), texts += "\tPlay";
        return header + "\n" + texts + "\n";
    };
    LanguageTable widest;
    ASSERT_TRUE(LanguageTable::LoadFromText(wide(LanguageTable::kMaxLanguages), "widest.tsv", widest));
    EXPECT_EQ(widest.LanguageCount(), static_cast<int>(LanguageTable::kMaxLanguages));
    const std::string tooWide = wide(LanguageTable::kMaxLanguages + 1);
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"too many languages", tooWide.c_str(), "bad.tsv:1: 257 language columns, more than the 256 a table may have"},
        {"no tabs", "KEY,NOTE,English\n#PLAY,,Play\n",
         "bad.tsv:1: Error in localization file. Probably not separated by TABs."},
        {"no language cell", "KEY\tNOTE\n#PLAY\t\tPlay\n",
         "bad.tsv:1: Error in localization file. Probably not separated by TABs."},
        {"empty", "", "bad.tsv: Error in localization file. It holds no line."},
        {"only blank lines", "\r\n\n", "bad.tsv: Error in localization file. It holds no line."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageTable t;
        ASSERT_TRUE(LanguageTable::LoadFromText("K\t\tA\n#OLD\t\tkept\n", "old.tsv", t));
        engine::LogCapture log;
        EXPECT_FALSE(LanguageTable::LoadFromText(c.text, "bad.tsv", t));
        EXPECT_EQ(FirstError(log), c.error);
        EXPECT_EQ(TextOf(t, 0, "#OLD"), "kept");
    }
}

TEST(LanguageTable, TheShippedTableReadsCleanlyInFourLanguages) {
    LanguageTable t;
    engine::LogCapture log;
    ASSERT_TRUE(LanguageTable::Load("localisation/LanguageTable.tsv", t));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    ASSERT_EQ(t.LanguageCount(), 4);
    const char* names[] = {"English", "French", "German", "ChineseSimplified"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TextOf(t, i, "LANGUAGENAME"), names[i]);
}

} // namespace
