// The system language: a locale's name in the platform's list, the platform's preferred locales, and the
// override that keeps tests independent of the machine's locale.
#include <gtest/gtest.h>

#include <SDL_hints.h>

#include "engine/base/Log.h"
#include "engine/device/SystemLanguage.h"

using namespace engine;

namespace {

struct SystemLanguageTest : ::testing::Test {
    void TearDown() override {
        SystemLanguage::SetOverride({});
        SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
    }
};

TEST_F(SystemLanguageTest, ALocaleIsNamedByItsLanguageAndForChineseItsCountry) {
    struct Case {
        const char *language, *country, *name;
    } cases[] = {
        {"en", "GB", "English"},
        {"FR", "ca", "French"}, // codes in any case
        {"de", "", "German"},
        {"zh", "CN", "ChineseSimplified"},
        {"zh", "SG", "ChineseSimplified"},
        {"zh", "", "ChineseSimplified"},
        {"zh", "TW", "ChineseTraditional"},
        {"zh", "hk", "ChineseTraditional"},
        {"nb", "NO", "Norwegian"},
        {"iw", "IL", "Hebrew"}, // the old code some systems still report
        {"C", "", "Unknown"},
        {"", "", "Unknown"},
        {"xx", "YY", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country);
        EXPECT_EQ(SystemLanguage::NameOfLocale(c.language, c.country), c.name);
    }
}

TEST_F(SystemLanguageTest, ThePlatformsFirstNamedLocaleIsTheLanguage) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "xx_YY,de_AT,fr");
    EXPECT_EQ(SystemLanguage::Name(), "German");
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "C");
    EXPECT_EQ(SystemLanguage::Name(), "Unknown");
}

TEST_F(SystemLanguageTest, TheOverrideWinsAndOnlyTheListsNamesAreTaken) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "de_DE");
    EXPECT_TRUE(SystemLanguage::SetOverride("ChineseSimplified"));
    EXPECT_EQ(SystemLanguage::Name(), "ChineseSimplified");
    {
        LogCapture log;
        EXPECT_FALSE(SystemLanguage::SetOverride("french"));
        EXPECT_FALSE(SystemLanguage::SetOverride("fr_FR"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"fr_FR\" is not a language name"));
    }
    EXPECT_EQ(SystemLanguage::Name(), "ChineseSimplified"); // a refused override changes nothing
    EXPECT_TRUE(SystemLanguage::SetOverride("Unknown"));    // a device that reports no language we know
    EXPECT_EQ(SystemLanguage::Name(), "Unknown");
    SystemLanguage::SetOverride({});
    EXPECT_EQ(SystemLanguage::Name(), "German");
}

} // namespace
