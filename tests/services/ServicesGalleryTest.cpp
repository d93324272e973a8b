// The services gallery as it ships: the vibration button, the localised web link and the e-mail link,
// pressed as a finger would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "core/SerializeSystem.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/device/SystemLanguage.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/Vibrator.h"
#include "engine/input/Input.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "localisation/Localization.h"
#include "services/Vibration.h"
#include "services/WebLink.h"
#include "tests/engine/prefs/TempDataFolder.h"
#include "tests/game/ResetStatics.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class ServicesGallery : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        gametest::ResetStatics();
        engine::SystemLanguage::SetOverride("English");
        engine::UrlOpener::SetRecordOnly(true);
        engine::UrlOpener::ClearRecord();
        engine::Vibrator::ClearRecord();
        Vibration::Reset();
        GameModules::RegisterTypes();
        Start();
    }
    void TearDown() override {
        app.reset();
        engine::UrlOpener::SetRecordOnly(false);
        engine::UrlOpener::ClearRecord();
        engine::Vibrator::ClearRecord();
        Vibration::Reset();
        engine::SystemLanguage::Reset();
        gametest::ResetStatics();
        TempDataFolder::TearDown();
    }
    // A run of the game on the gallery, as a developer opens it.
    void Start() {
        app = std::make_unique<engine::App>(engine::App::Settings{.headless = true, .frameTime = kFrame, .frames = -1});
        EngineModules::PlugInto(*app);
        app->world().SetSceneBuilder(engine::SceneFile::Builder());
        ASSERT_TRUE(app->world().LoadSceneNow("ServicesGallery"));
        Frame(2);
    }
    void Restart() {
        app.reset();
        Reopen();
        Vibration::Reset();
        Start();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) app->RunFrame(kFrame);
    }
    engine::GameObject* Find(const std::string& path) {
        std::string why;
        return engine::ObjectPath::Find(app->world().ActiveScene()->roots(), path, why);
    }
    void Tap(const std::string& path) {
        engine::GameObject* obj = Find(path);
        ASSERT_NE(obj, nullptr) << path;
        const engine::Vector2 at = engine::UIRect::WorldBox(*obj->transform()).Center();
        engine::Input::FingerDown(1, at);
        Frame();
        engine::Input::FingerUp(1, at);
        Frame();
    }
    std::string StatePicture() { return Find("Canvas/Vibration/State")->GetComponent<engine::Image>()->sprite; }

    engine::LogCapture log;
    std::unique_ptr<engine::App> app;
};

TEST_F(ServicesGallery, TheVibrationButtonSwitchesOffAndOnAndIsKept) {
    EXPECT_EQ(StatePicture(), "ui/VibrationOn");
    Tap("Canvas/Vibration");
    EXPECT_FALSE(Vibration::UseVibration());
    EXPECT_EQ(StatePicture(), "ui/VibrationOff");
    EXPECT_TRUE(engine::Vibrator::Record().empty()) << "switching off does not buzz";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SERIALIZING: WRITING   file: "));

    Restart();
    EXPECT_FALSE(Vibration::UseVibration()) << "the choice outlives the run";
    EXPECT_EQ(StatePicture(), "ui/VibrationOff");
    Tap("Canvas/Vibration");
    EXPECT_TRUE(Vibration::UseVibration());
    EXPECT_EQ(StatePicture(), "ui/VibrationOn");
    ASSERT_EQ(engine::Vibrator::Record().size(), 1u);
    EXPECT_EQ(engine::Vibrator::Record()[0].pattern, (std::vector<std::int64_t>{250}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ServicesGallery, TheWebLinkOpensTheAddressOfTheCurrentLanguage) {
    ASSERT_NE(Localization::sInst, nullptr);
    for (const char* language : {"English", "ChineseSimplified"}) {
        Localization::sInst->SetLanguage(std::string(language));
        engine::UrlOpener::ClearRecord();
        Tap("Canvas/Website");
        ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u) << language;
        // Chinese splits its texts between characters for line breaking; an address stays whole.
        EXPECT_EQ(engine::UrlOpener::Opened()[0],
                  std::string("https://example.org/kindling/") + (language[0] == 'E' ? "en" : "zh"));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // A key the table lacks gives "[*] #KEY", which is no link: refused and logged, nothing opened.
    Find("Canvas/Website")->GetComponent<WebLink>()->url = "#NO_SUCH_PAGE";
    engine::UrlOpener::ClearRecord();
    Tap("Canvas/Website");
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "link refused"));
}

TEST_F(ServicesGallery, TheEmailButtonOpensAnEscapedMailLink) {
    Tap("Canvas/Email");
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::Opened()[0], "mailto:kindling@example.org?subject=Kindling%20feedback&body=");
}

} // namespace
