// The shipped game in each of its languages, started on a device set to that language and drawn by the
// GLES back end on SDL's offscreen driver: the title, the campaign list, a level, the pause menu, the game
// over and success screens show every label in words of that language, never a key. With
// KINDLING_SCREENSHOT_DIR set, each screen is saved there as <language>_<screen>.png to look at.
#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Global.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemLanguage.h"
#include "engine/device/Window.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/GameControls.h"
#include "localisation/Localization.h"
#include "localisation/TextLocalisor.h"
#include "tests/support/GlDriversStay.h"
#include "tests/support/MainSceneGame.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/SaveFrame.h"

namespace {

using eState = GameManager::eState;

// Texts that are the same in every language: the game's name, the pause button's mark, and the gallery's
// language buttons, each in its own language.
const std::set<std::string> kLiteral = {"KINDLING", "II", "English", "Français", "Deutsch"};

class LanguageScreens : public gametest::MainSceneGame, public ::testing::WithParamInterface<const char*> {
protected:
    void BeforeLoad() override { engine::SystemLanguage::SetOverride(GetParam()); }
    void SetUp() override {
        MainSceneGame::SetUp();
        ASSERT_TRUE(loaded);
        if (std::string why = rendertest::OpenOffscreen(540, 960, window, graphics); !why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override {
        graphics.reset();
        window.reset();
        MainSceneGame::TearDown();
    }

    bool Settle(int frames = 30) {
        if (!RunUntil([&] { return !screens->IsTransitioning() && !ScreenManager::IsCurrentScreenAnimating(); }, 300))
            return false;
        Frame(frames);
        return true;
    }

    // Every label on screen shows words: no key, no missing-key mark, and a localised label the text of its
    // key in the current language. Then the frame is drawn and saved for a person to look at.
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        int shown = 0;
        for (engine::GameObject* root : app->world().ActiveScene()->roots()) {
            std::vector<engine::Label*> labels;
            root->GetComponentsInChildren(labels, false);
            for (engine::Label* label : labels) {
                if (!label->isActiveAndEnabled() || label->text.empty()) continue;
                const std::string path = Global::FullPathName(label->gameObject(), false);
                EXPECT_FALSE(label->text.starts_with('#')) << path << " shows the key " << label->text;
                EXPECT_EQ(label->text.find("[*]"), std::string::npos) << path << " shows " << label->text;
                if (auto* tag = label->GetComponent<TextLocalisor>(); tag && !tag->stringTag.empty()) {
                    EXPECT_EQ(label->text, Localization::GetText(tag->stringTag)) << path;
                    ++shown;
                } else {
                    // Text that is no key is a count or a mark; words typed into the scene would stay English.
                    const bool words = std::any_of(label->text.begin(), label->text.end(),
                                                   [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
                    EXPECT_TRUE(!words || kLiteral.contains(label->text))
                        << path << " shows \"" << label->text << "\", which is not from the table";
                }
            }
        }
        EXPECT_GT(shown, 0) << "no localised label on screen";
        ASSERT_NO_FATAL_FAILURE(Save(screen));
    }

    void Save(const std::string& screen) {
        graphics->RenderFrame(app->world());
        const int width = engine::Screen::Width(), height = engine::Screen::Height();
        std::vector<engine::Color32> pixels;
        ASSERT_TRUE(graphics->ReadPixels(nullptr, 0, 0, width, height, pixels));
        const std::string name = std::string(GetParam()) + "_" + screen;
        EXPECT_TRUE(uitest::SaveFrame(pixels, width, height, name)) << name;
    }

    GameControls* controls() const { return gm->gameControls.Get(); }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
};

TEST_P(LanguageScreens, EveryScreenReadsInWordsOfTheDevicesLanguage) {
    ASSERT_EQ(Localization::sInst->GetLanguageName(), GetParam());
    ASSERT_TRUE(ReachTitle());
    ASSERT_NO_FATAL_FAILURE(Check("title"));

    controls()->OnPlay();
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_LEVEL_SELECTOR; }, 120));
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(Check("campaign"));

    const std::string first = std::string(gametest::kCampaignFrame) + "/LevelButton(1)";
    ASSERT_TRUE(ScrolledIntoView(Find(first)));
    ASSERT_TRUE(Tap(first));
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_PLAYING; }, 600));
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(Check("level"));

    controls()->OnPause();
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(Check("pause"));

    gm->SetState(eState::ES_GAME_OVER);
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(Check("gameover"));

    controls()->OnRestart();
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_PLAYING; }, 600));
    gm->SetState(eState::ES_GAME_SUCCESS);
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(Check("success"));
    EXPECT_EQ(Errors(), "");
}

// The localisation gallery on a device in each language: its labels and its localised picture.
class GalleryScreens : public LanguageScreens {
protected:
    const char* SceneName() const override { return "LocalisationGallery"; }
};

TEST_P(GalleryScreens, TheGalleryReadsInTheDevicesLanguage) {
    Frame(2);
    ASSERT_NO_FATAL_FAILURE(Check("gallery"));
    EXPECT_EQ(Find("Canvas/Sign")->GetComponent<engine::Image>()->sprite, std::string("gallery/Sign_") + GetParam());
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Localisation, GalleryScreens,
                         ::testing::Values("English", "French", "German", "ChineseSimplified"),
                         [](const auto& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Localisation, LanguageScreens,
                         ::testing::Values("English", "French", "German", "ChineseSimplified"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
