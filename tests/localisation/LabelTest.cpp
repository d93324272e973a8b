// Labels that follow the language: their tags, their fonts, the labels left alone, and the accessor
// under them.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/localisation/LocalisationWorld.h"

namespace loctest {
namespace {

using engine::LogLevel;

class Labels : public LocalisationWorld {};

TEST_F(Labels, EveryStartedLabelFollowsTheLanguageAndOthersWaitForTheirStart) {
    Localization* l = MakeLocalization();
    engine::Label* key = MakeLabel("#PLAY");         // takes its own text as its tag
    engine::Label* tagged = MakeLabel("", "#play");  // a tag in the scene data
    engine::Label* literal = MakeLabel("", "Score"); // a tag that is no key
    engine::Label* unknown = MakeLabel("", "#NOPE");
    engine::Label* counter = MakeLabel("0");               // no key: set by the game, not by the table
    engine::Label* hidden = MakeLabel("#PLAY", "", false); // switched off from the beginning
    Frame();
    EXPECT_EQ(key->text, "Play");
    EXPECT_EQ(tagged->text, "Play");
    EXPECT_EQ(literal->text, "Score");
    EXPECT_EQ(unknown->text, "[*] #NOPE");
    EXPECT_EQ(hidden->text, "#PLAY");

    counter->text = "12";
    l->SetLanguage(1);
    EXPECT_EQ(key->text, "Jouer");
    EXPECT_EQ(tagged->text, "Jouer");
    EXPECT_EQ(literal->text, "Score");
    EXPECT_EQ(counter->text, "12");
    EXPECT_EQ(hidden->text, "#PLAY"); // not registered until it starts

    hidden->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(hidden->text, "Jouer");

    // A destroyed label leaves the list; the next change reaches the others only.
    engine::Destroy(key->gameObject());
    Frame();
    l->SetLanguage(0);
    EXPECT_EQ(tagged->text, "Play");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Labels, ANewTagIsShownAtOnce) {
    MakeLocalization();
    engine::Label* label = MakeLabel("#PLAY");
    Frame();
    label->gameObject()->GetComponent<TextLocalisor>()->Set("#ONLY_ENGLISH");
    EXPECT_EQ(label->text, "English only");
}

TEST_F(Labels, ABasicTextTakesTheLanguagesFontAndARichLabelKeepsItsOwn) {
    Localization* l = MakeLocalization();
    engine::Text* basic = MakeLabel<engine::Text>("#PLAY");
    engine::Label* label = MakeLabel("#PLAY");
    label->font = "fonts/Own.ttf";
    Frame();
    EXPECT_EQ(basic->font, "fonts/DejaVuSans.ttf");
    l->SetLanguage(1);
    EXPECT_EQ(basic->font, "fonts/Serif.ttf");
    EXPECT_EQ(label->font, "fonts/Own.ttf");
    EXPECT_EQ(basic->gameObject()->GetComponent<TextAccessor>()->font(), "fonts/Serif.ttf");
    EXPECT_EQ(label->gameObject()->GetComponent<TextAccessor>()->font(), "");
}

TEST_F(Labels, AForcedSplitLanguageNeedsLabelsThatReadTags) {
    Localization* l = MakeLocalization("LANGUAGENAME\t\tEnglish\tChineseSimplified\n#PLAY\t\tPlay\t开始\n",
                                       [](Localization& loc) { loc.forcedWordSplitLanguages = {"ChineseSimplified"}; });
    engine::Text* plain = MakeLabel<engine::Text>("#PLAY");
    plain->richText = false;
    engine::Label* rich = MakeLabel("#PLAY");
    Frame();
    l->SetLanguage(1);
    // Both are set; only the one that would show the tags as written is reported, and once.
    EXPECT_EQ(plain->text, "开<size=1> </size>始<size=1> </size>");
    EXPECT_EQ(rich->text, plain->text);
    int reports = 0;
    for (const auto& e : log.entries)
        if (e.text.find("Textbox not set to rich text but is needed for forced padding (Chinese etc.)") !=
            std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(Labels, TheAccessorPrefersTheBasicTextAndReportsAnObjectWithNeither) {
    engine::GameObject* both = engine::GameObject::Create("Both");
    both->AddComponent<engine::Label>()->text = "label";
    both->AddComponent<engine::Text>()->text = "basic";
    auto* a = both->AddComponent<TextAccessor>();
    EXPECT_EQ(a->type(), TextAccessor::ET_TEXT);
    EXPECT_EQ(a->text(), "basic");

    engine::GameObject* none = engine::GameObject::Create("Bare");
    auto* b = none->AddComponent<TextAccessor>();
    b->SetText("ignored");
    EXPECT_EQ(b->text(), "");
    EXPECT_FALSE(b->SupportsRichText());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unhandled font type: Bare"));
}

TEST_F(Labels, WithoutALocalizationALabelShowsItsTagAsWritten) {
    engine::Label* label = MakeLabel("#PLAY");
    Frame();
    EXPECT_EQ(label->text, "#PLAY");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace loctest
