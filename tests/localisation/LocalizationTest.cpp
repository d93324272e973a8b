// Localization: look-ups, forced word splits, the language chosen at start and later, fonts, and what
// happens without a usable table.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/localisation/LocalisationWorld.h"

namespace loctest {
namespace {

using engine::LogLevel;
using engine::PlayerPrefs;

// gtest builds a new fixture for every test, so each starts with its own app, data folder, assets
// and log, on a device set to English. No Localization exists until the test makes one.
class LookUp : public LocalisationWorld {};

TEST_F(LookUp, KeysAreFoundIgnoringCaseAndOtherTextsComeBackAsTheyAre) {
    MakeLocalization();
    // A language of -1 means the current one, here English. "#Play" with 1 gives "Jouer" while
    // English stays current. The row of #ONLY_ENGLISH ends after its English cell, so French shows
    // the marked key and does not fall back to the English text.
    struct Case {
        const char* input;
        int language;
        const char* shown;
    } cases[] = {
        {"#PLAY", -1, "Play"},
        {"#play", -1, "Play"},
        {"#Play", 1, "Jouer"},
        {"Play", -1, "Play"},
        {"", -1, ""},
        {"PLAY #PLAY", 1, "PLAY #PLAY"}, // only a text that begins with '#' is a key
        {"#NOPE", -1, "[*] #NOPE"},
        {"#ONLY_ENGLISH", 1, "[*] #ONLY_ENGLISH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Localization::GetText(c.input, c.language), c.shown);
    }
    // The "[*] " mark appears only while debugLogging is on. TearDown switches it back on, as the
    // flag is global and would carry over into later tests.
    Global::debugLogging = false;
    EXPECT_EQ(Localization::GetText("#NOPE"), "#NOPE");
    // The log has not been cleared, so this also covers the loop: a key that is not found is
    // marked in the text but is no error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LookUp, ALanguageTheTableLacksIsRefusedAndTheTextComesBackUnchanged) {
    Localization* l = MakeLocalization();
    // The table holds languages 0 and 1, so 2 is the first index past the end. -2 is the nearest
    // negative that is refused, since -1 stands for the current language.
    for (int bad : {2, -2}) {
        log.Clear();
        EXPECT_EQ(Localization::GetText("#PLAY", bad), "#PLAY");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "GetText: no language " + std::to_string(bad)));
        EXPECT_EQ(l->GetFont(bad), "");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "GetFont: no language " + std::to_string(bad)));
        l->SetLanguage(bad);
        l->SetLanguageIndex(bad);
        EXPECT_EQ(l->currentLanguage, 0);
        EXPECT_FALSE(PlayerPrefs::HasKey(Localization::PP_LANGUAGE));
    }
}

TEST_F(LookUp, WithoutAUsableTableOrAnyLocalizationTextsComeBackUnchanged) {
    EXPECT_EQ(Localization::GetText("#PLAY"), "#PLAY"); // nothing has woken yet
    Localization* l = MakeLocalization("KEY NOTE English\n#PLAY  Play\n");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "lang.tsv:1: Error in localization file. Probably not separated by TABs."));
    EXPECT_FALSE(l->IsInitialised());
    EXPECT_EQ(Localization::GetText("#PLAY"), "#PLAY");
    // Without a table even an unknown key comes back bare: the "[*] " mark needs a loaded table
    // that lacks the key.
    EXPECT_EQ(Localization::GetText("#NOPE"), "#NOPE");
    l->SetLanguage(1);
    EXPECT_EQ(Localization::GetText("#PLAY", 1), "#PLAY");
}

TEST_F(LookUp, AMissingTableFileIsReported) {
    // The callback runs after the helper has set "lang.tsv" and before the object wakes, so its
    // file name is the one loaded.
    MakeLocalization("", [](Localization& l) { l.localizationResourceFilename = "none.tsv"; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not load language file none.tsv"));
    MakeLocalization("", [](Localization& l) { l.localizationResourceFilename.clear(); });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find language database."));
    EXPECT_EQ(Localization::GetText("#PLAY"), "#PLAY");
}

TEST_F(LookUp, ForcedSplitsFollowEveryCharacterButNeverComeBeforeAnException) {
    constexpr const char* kChinese = "LANGUAGENAME\t\tEnglish\tChineseSimplified\n"
                                     "#SPARKS\t\tSparks.\t火花。\n"
                                     "#MIXED\t\tab\ta火\n";
    Localization* l = MakeLocalization(kChinese, [](Localization& loc) {
        loc.forcedWordSplitLanguages = {"chinesesimplified"}; // names compare ignoring case
        loc.wordSplitExceptions = "。，";
    });
    const std::string f = "<size=1> </size>";
    // In 火花。 a split follows 火, but none follows 花 because the exception 。 comes next; the last
    // split follows 。 itself. The text can then break after 火 but not before 。.
    EXPECT_EQ(Localization::GetText("#SPARKS", 1), "火" + f + "花。" + f);
    EXPECT_EQ(Localization::GetText("#MIXED", 1), "a" + f + "火" + f);
    EXPECT_EQ(Localization::GetText("#SPARKS", 1, true), "火花。"); // unformatted
    EXPECT_EQ(Localization::GetText("#SPARKS", 0), "Sparks.");      // English has no splits
    // MustBeRichText goes by the current language. The look-ups above named language 1 without
    // making it current, so the answer is still false.
    EXPECT_FALSE(l->MustBeRichText());
    l->SetLanguageIndex(1);
    EXPECT_TRUE(l->MustBeRichText());
    EXPECT_EQ(Localization::GetText("#SPARKS"), "火" + f + "花。" + f);
}

TEST_F(LookUp, TheFontIsTheListedOneThatFontNamesForTheLanguage) {
    Localization* l = MakeLocalization();
    EXPECT_EQ(l->GetFont(-1), "fonts/DejaVuSans.ttf");
    EXPECT_EQ(l->GetFont(1), "fonts/Serif.ttf");
    // The table still names Serif for French, but GetFont searches the list as it is at the call,
    // so it finds no file and returns an empty name.
    l->fonts = {"fonts/DejaVuSans.ttf"};
    EXPECT_EQ(l->GetFont(1), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find font in list: Serif"));

    // This table has no #FONT row, which is only a warning. The newer object takes over sInst; the
    // first one would still answer with DejaVuSans.
    MakeLocalization("LANGUAGENAME\t\tEnglish\n#PLAY\t\tPlay\n");
    log.Clear();
    EXPECT_EQ(Localization::sInst->GetFont(-1), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot find font"));
}

// The language chosen when the object wakes: the stored index, else the device's language, else English.
struct StartCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int stored;          // -1: nothing stored
    const char* device;  // the system language
    int chosen;          // the language that results
    int storedAfter;     // -1: still nothing stored
    const char* warning; // a fragment of a warning, or ""
};

class StartUp : public LocalisationWorld, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, ChoosesTheStoredElseTheDevicesElseTheDefaultLanguage) {
    const StartCase& c = GetParam();
    if (c.stored != -1) {
        PlayerPrefs::SetInt(Localization::PP_LANGUAGE, c.stored);
        PlayerPrefs::Save();
    }
    // Replaces the English set by SetUp. It must come before MakeLocalization, as the language is
    // chosen while the object wakes.
    engine::SystemLanguage::SetOverride(c.device);
    Localization* l = MakeLocalization();
    EXPECT_EQ(l->currentLanguage, c.chosen);
    EXPECT_EQ(PlayerPrefs::GetInt(Localization::PP_LANGUAGE, -1), c.storedAfter);
    // The flag follows whether a choice is stored, not who decided: with a stored 7 the device
    // picks French, yet the language does not count as detected.
    EXPECT_EQ(l->IsDetectedLanguage(), c.storedAfter == -1);
    if (*c.warning) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    }
    // The raw stored value is logged even when it is then rejected, such as 7 or -5, and -1 when
    // nothing is stored.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Player pref - Language: " + std::to_string(c.stored)));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Localization, StartUp,
    ::testing::Values(
        StartCase{"DeviceInTheTable", -1, "French", 1, -1, ""},
        StartCase{"DeviceNotInTheTable", -1, "German", 0, -1, "Failed to find language:German  Defaulting to English"},
        StartCase{"DeviceReportsUnknown", -1, "Unknown", 0, -1,
                  "Failed to find language:Unknown  Defaulting to English"},
        StartCase{"StoredWinsOverTheDevice", 1, "German", 1, 1, ""},
        StartCase{"StoredFirstLanguage", 0, "French", 0, 0, ""},
        // Stored with a table that had more languages: the device decides, and the stored value stays.
        StartCase{"StoredBeyondTheTable", 7, "French", 1, 7, "Stored language index 7 is not in the table's 2"},
        StartCase{"StoredNegative", -5, "Unknown", 0, -5, "Stored language index -5"}),
    [](const auto& info) { return std::string(info.param.name); });

class Choice : public LocalisationWorld {};

TEST_F(Choice, ByIndexIsStoredAndWrittenOutAndTheSameIndexDoesNothing) {
    Localization* l = MakeLocalization();
    TextLocalisor* tag = MakeLabel("#PLAY")->gameObject()->GetComponent<TextLocalisor>();
    // The label registers when it starts, in this frame. Without it the change below would not
    // reach the label.
    Frame();
    l->SetLanguage(1);
    EXPECT_EQ(l->GetLanguageName(), "French");
    EXPECT_EQ(tag->GetComponent<engine::Label>()->text, "Jouer");
    // Reads the file itself. The test never calls Save, so SetLanguage with an index must have
    // written it.
    EXPECT_EQ(OnDisk("LanguageIndex", -1), 1);

    tag->GetComponent<engine::Label>()->text = "changed";
    l->SetLanguage(1); // the same index: nothing re-texted
    EXPECT_EQ(tag->GetComponent<engine::Label>()->text, "changed");

    // After a restart the choice is still there, whatever the device says.
    app.reset();
    Reopen();
    // German is not in the table, so a lost choice would end in English and could not pass for the
    // stored French.
    engine::SystemLanguage::SetOverride("German");
    app = std::make_unique<engine::App>(engine::App::Settings{.headless = true, .frameTime = 1.0f / 60, .frames = -1});
    app->world().CreateScene("Again");
    EXPECT_EQ(MakeLocalization()->GetLanguageName(), "French");
}

TEST_F(Choice, ByNameIsStoredButNotWrittenOutAndTheDevicesIsNotStored) {
    Localization* l = MakeLocalization();
    l->SetLanguage(std::string("french"));
    EXPECT_EQ(l->currentLanguage, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Localization::PP_LANGUAGE, -1), 1);
    // The name is set in the preferences but not yet in the file, unlike a choice by index.
    EXPECT_EQ(OnDisk("LanguageIndex", -1), -1);

    // A stored choice would keep IsDetectedLanguage false, so it is removed first.
    PlayerPrefs::DeleteKey(Localization::PP_LANGUAGE);
    engine::SystemLanguage::SetOverride("English");
    // An empty name asks for the device's language, so French gives way to English. SetLanguage
    // without arguments is another call, which re-texts the labels in the current language.
    l->SetLanguage(std::string());
    EXPECT_EQ(l->currentLanguage, 0);
    EXPECT_TRUE(l->IsDetectedLanguage());
}

TEST_F(Choice, SettingTheIndexAloneChangesLookUpsButReTextsNothingUntilAsked) {
    Localization* l = MakeLocalization();
    engine::Label* label = MakeLabel("#PLAY");
    Frame();
    // Look-ups change at once, but the label keeps "Play" and nothing is stored. A caller that
    // wants the labels to follow must call SetLanguage() afterwards.
    l->SetLanguageIndex(1);
    EXPECT_EQ(Localization::GetText("#PLAY"), "Jouer");
    EXPECT_EQ(label->text, "Play");
    EXPECT_FALSE(PlayerPrefs::HasKey(Localization::PP_LANGUAGE));
    l->SetLanguage();
    EXPECT_EQ(label->text, "Jouer");
}

} // namespace
} // namespace loctest
