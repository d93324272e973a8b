// The services gallery as it ships: the vibration button, the localised web link and the e-mail link,
// pressed as a finger would. Drawn on SDL's offscreen driver too; with KINDLING_SCREENSHOT_DIR set, the
// frames are saved there as services_<state>.png to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Vibration.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemLanguage.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/Vibrator.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "localisation/Localization.h"
#include "services/WebLink.h"
#include "tests/support/GlDriversStay.h"
#include "tests/support/MainSceneGame.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/SaveFrame.h"

namespace {

class ServicesGallery : public gametest::MainSceneGame {
protected:
    const char* SceneName() const override { return "ServicesGallery"; }
    void BeforeLoad() override {
        engine::SystemLanguage::SetOverride("English");
        engine::UrlOpener::SetRecordOnly(true);
        engine::UrlOpener::ClearRecord();
        engine::Vibrator::ClearRecord();
    }
    void AfterGame() override {
        engine::UrlOpener::SetRecordOnly(false);
        engine::UrlOpener::ClearRecord();
        engine::Vibrator::ClearRecord();
        engine::SystemLanguage::SetOverride({});
    }
    std::string StatePicture() const { return Find("Canvas/Vibration/State")->GetComponent<engine::Image>()->sprite; }
};

TEST_F(ServicesGallery, TheVibrationButtonSwitchesOffAndOnForTheRunOnly) {
    ASSERT_TRUE(loaded);
    Frame(2);
    EXPECT_EQ(StatePicture(), "ui/VibrationOn");
    ASSERT_TRUE(Tap("Canvas/Vibration"));
    EXPECT_FALSE(Vibration::UseVibration());
    EXPECT_EQ(StatePicture(), "ui/VibrationOff");
    EXPECT_TRUE(engine::Vibrator::Record().empty()) << "switching off does not buzz";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SERIALIZING: WRITING   file: "));

    Restart(); // a new run starts with what it has in memory, not what a file says
    Frame(2);
    EXPECT_TRUE(Vibration::UseVibration()) << "on at every start";
    EXPECT_EQ(StatePicture(), "ui/VibrationOn");
    ASSERT_TRUE(Tap("Canvas/Vibration"));
    EXPECT_FALSE(Vibration::UseVibration());
    ASSERT_TRUE(Tap("Canvas/Vibration"));
    EXPECT_TRUE(Vibration::UseVibration());
    EXPECT_EQ(StatePicture(), "ui/VibrationOn");
    ASSERT_EQ(engine::Vibrator::Record().size(), 1u);
    EXPECT_EQ(engine::Vibrator::Record()[0].pattern, (std::vector<std::int64_t>{250}));
    EXPECT_EQ(Errors(), "");
}

TEST_F(ServicesGallery, TheWebLinkOpensTheAddressOfTheCurrentLanguage) {
    ASSERT_TRUE(loaded);
    ASSERT_NE(Localization::sInst, nullptr);
    Frame(2);
    // The language changes while the scene is running, so the address has to be looked up at the
    // tap, not once at loading.
    for (const char* language : {"English", "ChineseSimplified"}) {
        Localization::sInst->SetLanguage(std::string(language));
        // Emptied each round, so the count of one belongs to this language alone.
        engine::UrlOpener::ClearRecord();
        ASSERT_TRUE(Tap("Canvas/Website"));
        ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u) << language;
        // Chinese splits its texts between characters for line breaking; an address stays whole.
        EXPECT_EQ(engine::UrlOpener::Opened()[0],
                  std::string("https://example.org/kindling/") + (language[0] == 'E' ? "en" : "zh"));
    }
    // Checked at this point because the missing key below logs an error on purpose.
    EXPECT_EQ(Errors(), "");

    // A key the table lacks gives "[*] #KEY", which is no link: refused and logged, nothing opened.
    Find("Canvas/Website")->GetComponent<WebLink>()->url = "#NO_SUCH_PAGE";
    // Drops the Chinese address, which would otherwise make the check for no opened link fail.
    engine::UrlOpener::ClearRecord();
    ASSERT_TRUE(Tap("Canvas/Website"));
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "link refused"));
}

TEST_F(ServicesGallery, TheEmailButtonOpensAnEscapedMailLink) {
    ASSERT_TRUE(loaded);
    Frame(2);
    ASSERT_TRUE(Tap("Canvas/Email"));
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
    // The space in the subject becomes %20, and an empty body still leaves its "&body=" in the
    // link.
    EXPECT_EQ(engine::UrlOpener::Opened()[0], "mailto:kindling@example.org?subject=Kindling%20feedback&body=");
}

TEST_F(ServicesGallery, DrawsItsButtonsInWordsWithTheSwitchsPicture) {
    ASSERT_TRUE(loaded);
    // Declared in this order so that an early return destroys the graphics before the window it
    // draws to.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    // An empty string means success. Otherwise it holds the reason, and a machine without an
    // offscreen driver skips the test instead of failing it.
    if (std::string why = rendertest::OpenOffscreen(540, 960, window, graphics); !why.empty()) GTEST_SKIP() << why;
    Frame(2);
    for (const char* path : {"Canvas/Vibration/Label", "Canvas/Website/Label", "Canvas/Email/Label"}) {
        // A text that still begins with '#' is a key that was never translated.
        const std::string& text = Find(path)->GetComponent<engine::Label>()->text;
        EXPECT_FALSE(text.empty() || text.starts_with('#')) << path << " shows " << text;
    }
    // The state picture stands inside its button and is drawn: its middle is not the button's orange.
    auto capture = [&](const std::string& name) {
        graphics->RenderFrame(app->world());
        const int width = engine::Screen::Width(), height = engine::Screen::Height();
        std::vector<engine::Color32> pixels;
        EXPECT_TRUE(graphics->ReadPixels(nullptr, 0, 0, width, height, pixels));
        const engine::Vector2 middle = engine::UIRect::WorldBox(*Find("Canvas/Vibration/State")->transform()).Center();
        // Pixels lie row by row, so the index is y * width + x with both cut to whole numbers: in
        // a frame 540 wide, the middle (270.5, 100.2) gives 100 * 540 + 270 = 54270.
        const engine::Color32 at =
            pixels[static_cast<std::size_t>(static_cast<int>(middle.y) * width + static_cast<int>(middle.x))];
        // The test is for the orange range, not for the picture's own colours: (230, 100, 30)
        // fails, while one channel outside the range is enough to pass.
        EXPECT_FALSE(at.r > 200 && at.g > 80 && at.g < 130 && at.b < 60) << name << ": the state picture is not drawn";
        EXPECT_TRUE(uitest::SaveFrame(pixels, width, height, "services_" + name)) << name;
    };
    capture("vibration_on");
    ASSERT_TRUE(Tap("Canvas/Vibration"));
    capture("vibration_off");
    // The same order as on an early return: graphics first, then its window.
    graphics.reset();
    window.reset();
}

} // namespace
