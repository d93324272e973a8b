#include "engine/device/UrlOpener.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/Platform.h"

namespace {

using engine::UrlOpener;

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::SetRecordOnly(true);
        UrlOpener::ClearRecord();
    }
    void TearDown() override {
        UrlOpener::ClearRecord();
        UrlOpener::SetRecordOnly(false);
    }
    engine::LogCapture log;
};

TEST_F(UrlOpenerTest, OnlyWebAndMailLinksWithoutControlCharactersOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/kindling", true},
        {"HTTP://example.org", true},
        {"mailto:someone@example.org?subject=Hi%20there", true},
        {"[*] #WEBSITE", false}, // a missing language key's text
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nx", false},
        {"https://example.org/\x7f", false},
    };
    for (const Case& c : cases) {
        log.Clear();
        UrlOpener::ClearRecord();
        EXPECT_EQ(UrlOpener::Open(c.url), c.opens) << c.url;
        EXPECT_EQ(UrlOpener::Opened().size(), c.opens ? 1u : 0u) << c.url;
        // A refusal is logged, with the refused text's control characters shown as '?'.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.opens ? 0 : 1) << c.url;
    }
    UrlOpener::Open("https://x\n");
    EXPECT_TRUE(log.Contains("\"https://x?\""));
}

TEST(PlatformTest, OverridesAnswerUntilCleared) {
    EXPECT_EQ(engine::Platform::Current(), engine::Platform::Kind::Linux);
    EXPECT_FALSE(engine::Platform::IsMobileDevice());
    engine::Platform::SetOverride(engine::Platform::Kind::Android);
    EXPECT_TRUE(engine::Platform::IsMobileDevice());
    engine::Platform::SetOverride(std::nullopt);
    EXPECT_EQ(engine::Platform::Name(engine::Platform::Current()), "Linux");

    using Reach = engine::NetworkReachability::Reach;
    engine::NetworkReachability::SetOverride(Reach::ViaCarrierDataNetwork);
    EXPECT_EQ(engine::NetworkReachability::Current(), Reach::ViaCarrierDataNetwork);
    engine::NetworkReachability::SetOverride(std::nullopt);
    // Whatever this machine has, reading it does not fail.
    (void)engine::NetworkReachability::Current();
}

} // namespace
