// The shipped language table against the shipped scenes, templates and code: every key they use is in
// every language, every character has a glyph in the language's font, and every label's text fits its
// rectangle in every language at 540x960.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/Global.h"
#include "data/LanguageTable.h"
#include "engine/device/Screen.h"
#include "engine/scene/Template.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "game/GameControls.h"
#include "localisation/Localization.h"
#include "localisation/TextLocalisor.h"
#include "tests/support/MainSceneGame.h"
#include "tests/support/PlayerScreens.h"
#include "tests/support/ShippedAssets.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTable = "localisation/LanguageTable.tsv";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys the levels give as their names, which their buttons show.
std::vector<std::pair<std::string, std::string>> LevelNameKeys() {
    std::vector<std::pair<std::string, std::string>> keys;
    const std::regex name("(^|\n)levelName: (#[A-Za-z0-9_]+)");
    for (const auto& entry : fs::recursive_directory_iterator(ShippedAssets() / "levels")) {
        if (entry.path().extension() != ".txt") continue;
        const std::string text = ReadAll(entry.path());
        std::smatch m;
        if (std::regex_search(text, m, name)) keys.emplace_back(m[2], entry.path().string());
    }
    return keys;
}

// Every '#' key written in the scene and template files (as a whole JSON string), in the game's code (as a
// whole string literal) and as a level's name, with the file that uses it.
std::vector<std::pair<std::string, std::string>> KeysInUse() {
    std::vector<std::pair<std::string, std::string>> keys = LevelNameKeys();
    const std::regex key("\"(#[A-Za-z][A-Za-z0-9_]*)\"");
    const std::regex colour("#([0-9A-Fa-f]{3,4}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})");
    auto scan = [&](const fs::path& folder, std::initializer_list<const char*> extensions) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (std::find_if(extensions.begin(), extensions.end(), [&](const char* e) { return ext == e; }) ==
                extensions.end())
                continue;
            const std::string text = ReadAll(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it) {
                const std::string k = (*it)[1];
                if (!std::regex_match(k, colour)) keys.emplace_back(k, entry.path().string());
            }
        }
    };
    scan(ShippedAssets() / "scenes", {".json"});
    scan(ShippedAssets() / "templates", {".json"});
    const fs::path checkout = ShippedAssets().parent_path();
    for (const char* folder : {"core", "puzzle", "game", "ui", "audio", "localisation", "effects", "services", "app"})
        if (fs::exists(checkout / folder)) scan(checkout / folder, {".cpp", ".h"});
    return keys;
}

TEST(ShippedTable, EveryKeyTheScenesTemplatesAndCodeUseIsInEveryLanguage) {
    LanguageTable table;
    ASSERT_TRUE(LanguageTable::Load(kTable, table));
    const auto keys = KeysInUse();
    ASSERT_GT(keys.size(), 20u) << "the scan found almost no keys; is the working folder the project root?";
    for (const auto& [key, file] : keys)
        for (int language = 0; language < table.LanguageCount(); ++language)
            EXPECT_NE(table.Find(language, key), nullptr)
                << key << " (used in " << file << ") has no text in " << *table.Find(language, "LANGUAGENAME");
    // And no language leaves a text empty.
    for (int language = 0; language < table.LanguageCount(); ++language)
        for (const auto& [k, text] : table.EntriesOf(language))
            EXPECT_FALSE(text.empty()) << k << " in language " << language;
}

// Code points of UTF-8 text; the table's text is valid UTF-8 or the glyph check fails on U+FFFD.
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > text.size()) return out += U'\uFFFD';
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

class ShippedGame : public gametest::MainSceneGame {
protected:
    Localization* localization() const { return Localization::sInst; }
};

TEST_F(ShippedGame, EveryCharacterHasAGlyphInTheFontTheTableNamesForItsLanguage) {
    ASSERT_TRUE(loaded);
    Localization* l = localization();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->languageCount(), 4);
    LanguageTable table;
    ASSERT_TRUE(LanguageTable::Load(kTable, table));
    for (int language = 0; language < l->languageCount(); ++language) {
        const std::string fontName = l->GetFont(language);
        ASSERT_FALSE(fontName.empty()) << "language " << language;
        std::shared_ptr<engine::Font> font = engine::Font::Load(fontName);
        ASSERT_NE(font, nullptr) << fontName;
        for (const auto& [key, text] : table.EntriesOf(language)) {
            if (key == "#FONT" || key == "LANGUAGENAME") continue; // names for the code, never shown
            for (char32_t c : CodePoints(text)) {
                if (c == U'\n') continue;
                EXPECT_TRUE(font->HasGlyph(c)) << fontName << " lacks U+" << std::hex << static_cast<unsigned>(c)
                                               << " of " << key << " in " << l->knownLanguages[language];
            }
        }
    }
}

// Every label that shows a key, with the key: the main scene's (switched-off screens included) and those
// of every template, which the code builds at run time (level buttons, goal counters).
struct KeyLabel {
    engine::Label* label;
    std::string key;
    std::string where;
    int language = -1; // the only language it shows; -1: every one
};

void CollectKeyLabels(engine::GameObject* root, std::vector<KeyLabel>& out) {
    std::vector<TextLocalisor*> localisors;
    root->GetComponentsInChildren(localisors, true);
    for (TextLocalisor* t : localisors) {
        auto* label = t->GetComponent<engine::Label>();
        if (!label) continue;
        const std::string key = t->stringTag.empty() ? label->text : t->stringTag;
        if (key.starts_with('#'))
            out.push_back({label, key, Global::FullPathName(t->gameObject(), false), t->language});
    }
}

// Every label that shows a key on the title's scene and in the templates, and a level button's name label
// with each level's name; laid out once.
class ShippedLabels : public ShippedGame {
protected:
    void CollectAll() {
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(ReachTitle());
        for (engine::GameObject* root : app->world().ActiveScene()->roots()) CollectKeyLabels(root, labels);
        // The templates, built on the main canvas as the code builds them on its screens.
        engine::GameObject* canvas = Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        for (const auto& entry : fs::recursive_directory_iterator(ShippedAssets() / "templates")) {
            std::string name = fs::relative(entry.path(), ShippedAssets() / "templates").generic_string();
            if (!name.ends_with(".template.json") || name.starts_with("tiles/")) continue;
            name.resize(name.size() - std::string(".template.json").size());
            auto t = engine::Template::Load(name);
            ASSERT_NE(t, nullptr) << name;
            kept.push_back(t);
            // Only what the code builds on a canvas: a template of a whole part of the scene stands in it already.
            engine::GameObject* obj = engine::Instantiate(*t, canvas->transform());
            if (obj && engine::UIRect::Size(*obj->transform()) != engine::Vector2{}) CollectKeyLabels(obj, labels);
        }
        // A level button's name label, with each level's name.
        engine::GameObject* button = Find("Canvas/LevelButton/Label");
        ASSERT_NE(button, nullptr);
        const auto names = LevelNameKeys();
        ASSERT_GE(names.size(), 24u);
        for (const auto& [key, file] : names) labels.push_back({button->GetComponent<engine::Label>(), key, file});
        Frame(); // lays the new objects out
        ASSERT_GT(labels.size(), 50u);
    }

    std::vector<KeyLabel> labels;
    std::vector<std::shared_ptr<const engine::Template>> kept;
};

TEST_F(ShippedLabels, EveryLabelsTextFitsItsRectangleInEveryLanguage) {
    ASSERT_NO_FATAL_FAILURE(CollectAll());
    Localization* l = localization();
    for (int language = 0; language < l->languageCount(); ++language) {
        for (const KeyLabel& k : labels) {
            if (k.language != -1 && k.language != language) continue;
            k.label->text = Localization::GetText(k.key, language);
            engine::Vector2 size;
            ASSERT_TRUE(k.label->PreferredSize(size));
            const engine::Vector2 room = engine::UIRect::Size(*k.label->transform());
            // Wrapping labels break their lines to the width; the rest must fit it as one line.
            const bool fits = size.y <= room.y + 1 && (k.label->wrap || size.x <= room.x + 1);
            EXPECT_TRUE(fits) << k.where << " (" << k.key << ") in " << l->knownLanguages[language] << ": " << size.x
                              << "x" << size.y << " in " << room.x << "x" << room.y;
        }
    }
}

// Closing brackets and quotes, and the marks that end a clause or a sentence, in their Latin and full-width
// forms: none of them may begin a line.
constexpr std::u32string_view kClosingMarks = U")]}»’”,.;:!?、。，．：；！？）」』】〕〉》";

// Every text of the language table, in every language, in each wrapping label's font and size at each screen
// size the game is laid out for: at the label's width there, and at every narrower width down to half of it,
// which taller phones give it (the canvas keeps its height and width in balance). The texts a label shows
// today, and those it may show tomorrow.
class ShippedLineBreaks : public ShippedLabels, public ::testing::WithParamInterface<gametest::ScreenSize> {
protected:
    void BeforeLoad() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }

    // The text settings of each way of laying text out that the game's wrapping labels have.
    std::vector<engine::TextSettings> WrappingLabelSettings() const {
        std::vector<engine::TextSettings> distinct;
        for (const KeyLabel& k : labels) {
            const engine::Label* label = k.label;
            if (!label->wrap) continue;
            EXPECT_FALSE(label->autoSize) << k.where << ": a fitted size is not swept here";
            engine::TextSettings s;
            s.font = label->font.empty() ? engine::Font::Default() : engine::Font::Load(label->font);
            s.fontSize = label->fontSize;
            s.richText = label->richText;
            s.rect = {0, 0, engine::UIRect::Size(*label->transform()).x, 10000};
            if (std::find(distinct.begin(), distinct.end(), s) == distinct.end()) distinct.push_back(s);
        }
        return distinct;
    }
};

TEST_P(ShippedLineBreaks, NoLineBeginsWithAClosingMarkInAnyLanguage) {
    ASSERT_NO_FATAL_FAILURE(CollectAll());
    LanguageTable table;
    ASSERT_TRUE(LanguageTable::Load(kTable, table));
    const std::vector<engine::TextSettings> wrapping = WrappingLabelSettings();
    ASSERT_GE(wrapping.size(), 2u) << "the skip question and the hints wrap";
    engine::TextLayout layout;
    int wrapped = 0;
    for (int language = 0; language < table.LanguageCount(); ++language) {
        for (const auto& [key, entry] : table.EntriesOf(language)) {
            if (key == "#FONT" || key == "LANGUAGENAME") continue; // names for the code, never shown
            // As the game shows it: Chinese with its forced splits between characters.
            const std::string shown = Localization::GetText(key, language);
            for (engine::TextSettings settings : wrapping) {
                ASSERT_TRUE(settings.font);
                const float widest = settings.rect.width;
                for (float width = widest; width >= widest / 2; width -= 4) {
                    settings.rect.width = width;
                    layout.Layout(shown, settings);
                    const std::u32string& text = layout.ParsedText();
                    for (std::size_t n = 1; n < layout.Lines().size(); ++n) {
                        const std::uint32_t first = layout.Lines()[n].firstCharacter;
                        ASSERT_LE(first, text.size());
                        if (first == text.size() || text[first] == U'\n' || text[first - 1] == U'\n') continue;
                        ++wrapped;
                        EXPECT_EQ(kClosingMarks.find(text[first]), std::u32string_view::npos)
                            << key << " in language " << language << ", " << width << " wide at size "
                            << settings.fontSize << ": line " << n << " begins with U+" << std::hex
                            << static_cast<unsigned>(text[first]);
                    }
                }
            }
        }
    }
    EXPECT_GT(wrapped, 1000) << "the shipped texts should wrap often in these widths";
}

INSTANTIATE_TEST_SUITE_P(MainScene, ShippedLineBreaks, ::testing::ValuesIn(gametest::kScreenSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedGame, ChangingTheLanguageReTextsEveryVisibleLabelAtOnceAndIsKeptAfterARestart) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    gm->gameControls->OnPlay();
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_LEVEL_SELECTOR && !screens->IsTransitioning(); }, 300));
    Frame(30);
    localization()->SetLanguage(2); // as the options menu's switch would: no frame passes
    int checked = 0;
    for (engine::GameObject* root : app->world().ActiveScene()->roots()) {
        std::vector<TextLocalisor*> localisors;
        root->GetComponentsInChildren(localisors, false);
        for (TextLocalisor* t : localisors) {
            auto* label = t->GetComponent<engine::Label>();
            if (!label || t->stringTag.empty() || !label->isActiveAndEnabled()) continue;
            const int shown = t->language == -1 ? 2 : t->language; // a language switch keeps to its own
            EXPECT_EQ(label->text, Localization::GetText(t->stringTag, shown))
                << Global::FullPathName(t->gameObject(), false);
            ++checked;
        }
    }
    EXPECT_GT(checked, 3);
    EXPECT_EQ(Find("Canvas/MasterLevelSelector/Header")->GetComponent<engine::Label>()->text, "Kampagne");

    Restart();
    EXPECT_EQ(localization()->GetLanguageName(), "German");
    ASSERT_TRUE(ReachTitle());
    EXPECT_EQ(Find("Canvas/TitleScreen/PlayButton/Label")->GetComponent<engine::Label>()->text, "Spielen");
    EXPECT_EQ(Errors(), "");
}

} // namespace
