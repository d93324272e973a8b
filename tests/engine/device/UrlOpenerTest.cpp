/*
 * Checks which links may be opened and how an accepted one is handed to the desktop. The fixture's
 * test works in record-only mode, where accepted links are counted from a list and refusals from
 * the log. The desktop test leaves that mode off and puts a small script of its own on PATH as the
 * handler, so a real process starts but no browser. The last test covers the overrides for
 * platform and network.
 */
#include "engine/device/UrlOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/Platform.h"

namespace {

using engine::UrlOpener;

// The mode and the record are static, so TearDown must switch recording off again: the desktop
// test below doesn't use this fixture and needs Open to start a process.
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
    // The scheme may be in any case but must come first, and something must follow it. Spaces and
    // control characters, DEL (0x7f) among them, refuse the whole link.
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
        // Both are emptied for each case, so the counts of 0 or 1 belong to this link alone.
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

// The desktop's handler is started with the link as its one argument; with none installed, Open says so
// instead of answering success for a link that went nowhere.
TEST(UrlOpenerDesktop, StartsTheHandlerOnThePathOrSaysThereIsNone) {
    // mkdtemp replaces the X's in place, so it needs a writable string; each run gets a directory
    // of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "kindling-links-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern, got = dir / "got.txt";
    const char* oldPath = std::getenv("PATH");
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    engine::LogCapture log;

    ::setenv("PATH", dir.c_str(), 1);
    // PATH now holds only the empty directory, so no handler can be found, even on a machine that
    // has one.
    EXPECT_FALSE(UrlOpener::Open("https://example.org/a?b=1&c=2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no link handler (xdg-open) is installed"));

    {
        std::ofstream handler(dir / "xdg-open");
        // The script writes its argument count and first argument to a temporary file, then
        // renames it. The wait below therefore can't find got.txt half written.
        handler << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (dir / "got.tmp").string() << "\"\nmv \""
                << (dir / "got.tmp").string() << "\" \"" << got.string() << "\"\n";
    }
    // Without the execute bit the script couldn't be started. The system directories join PATH
    // because the script itself calls mv.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    ::setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);
    log.Clear();
    EXPECT_TRUE(UrlOpener::Open("https://example.org/a?b=1&c=2"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The handler is a separate process and may still be running when Open returns, so wait up to
    // 500 times 10 ms, five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(got); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(got);
    std::stringstream text;
    text << in.rdbuf();
    // A count of 1 shows that the link arrived whole: a shell would have split it at the '&'.
    EXPECT_EQ(text.str(), "1|https://example.org/a?b=1&c=2");

    ::setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::remove_all(dir);
}

TEST(PlatformTest, OverridesAnswerUntilCleared) {
    // Without an override the answer is the real platform, so this test expects to run on Linux.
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
