// The localisation gallery as it ships: its language buttons re-text every label and swap the localised
// pictures at once, switched-off ones included; the choice is kept after a restart; a missing picture
// leaves the one shown.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "localisation/Localization.h"
#include "localisation/TextureLocalisor.h"
#include "tests/support/MainSceneGame.h"

namespace {

class Gallery : public gametest::MainSceneGame {
protected:
    const char* SceneName() const override { return "LocalisationGallery"; }

    std::string Text(const std::string& path) const {
        engine::GameObject* obj = Find(path);
        auto* label = obj ? obj->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    std::string Picture(const std::string& name) const {
        // The switched-off sign is not found by path search, which sees active objects only.
        for (engine::GameObject* root : app->world().ActiveScene()->roots()) {
            std::vector<TextureLocalisor*> pictures;
            root->GetComponentsInChildren(pictures, true);
            for (TextureLocalisor* p : pictures)
                if (p->gameObject()->name() == name) return p->GetComponent<engine::Image>()->sprite;
        }
        return "<no picture " + name + ">";
    }
};

TEST_F(Gallery, EachLanguageButtonReTextsEveryLabelAndSwapsEveryPictureAtOnce) {
    ASSERT_TRUE(loaded);
    Frame();
    EXPECT_EQ(Text("Canvas/Heading"), "English");
    EXPECT_EQ(Text("Canvas/Play"), "Play");
    EXPECT_EQ(Picture("Sign"), "gallery/Sign_English");
    EXPECT_EQ(Picture("HiddenSign"), "gallery/Sign_English");

    struct Case {
        const char *button, *heading, *play, *sign;
    } cases[] = {
        {"Canvas/French", "Français", "Jouer", "gallery/Sign_French"},
        {"Canvas/German", "Deutsch", "Spielen", "gallery/Sign_German"},
        {"Canvas/ChineseSimplified", "简<size=1> </size>体<size=1> </size>中<size=1> </size>文<size=1> </size>",
         "开<size=1> </size>始<size=1> </size>", "gallery/Sign_ChineseSimplified"},
        {"Canvas/English", "English", "Play", "gallery/Sign_English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(Text("Canvas/Heading"), c.heading);
        EXPECT_EQ(Text("Canvas/Play"), c.play);
        EXPECT_EQ(Text("Canvas/Literal"), "KINDLING");
        EXPECT_EQ(Picture("Sign"), c.sign);
        EXPECT_EQ(Picture("HiddenSign"), c.sign);
    }
    // The closing punctuation stays with the character before it, so a line never starts with it.
    ASSERT_TRUE(Tap("Canvas/ChineseSimplified"));
    EXPECT_NE(Text("Canvas/Hint").find("品，<size=1>"), std::string::npos) << Text("Canvas/Hint");
    EXPECT_EQ(Errors(), "");
}

TEST_F(Gallery, TheChoiceIsKeptAfterARestartAndItsPicturesLoadAtStart) {
    ASSERT_TRUE(loaded);
    Frame(); // laid out, so that taps find the buttons
    ASSERT_TRUE(Tap("Canvas/German"));
    Restart();
    Frame();
    EXPECT_EQ(Text("Canvas/Heading"), "Deutsch");
    EXPECT_FALSE(Localization::sInst->IsDetectedLanguage());
    EXPECT_EQ(Picture("Sign"), "gallery/Sign_German");
    // A stored first language is already current at start: its pictures load all the same.
    ASSERT_TRUE(Tap("Canvas/English"));
    Restart();
    EXPECT_EQ(Localization::sInst->currentLanguage, 0);
    EXPECT_EQ(Picture("Sign"), "gallery/Sign_English");
}

TEST_F(Gallery, ALanguageWithoutItsPictureKeepsTheOneShown) {
    ASSERT_TRUE(loaded);
    Frame();
    ASSERT_TRUE(Tap("Canvas/French"));
    Find("Canvas/Sign")->GetComponent<TextureLocalisor>()->Load("_Klingon");
    EXPECT_EQ(Picture("Sign"), "gallery/Sign_French");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load texture (gallery/Sign) to: Sign"));
}

} // namespace
