/*
 * Checks how PlayerPrefs keeps whole numbers in prefs.json: across a reload, through damaged or
 * half-written files, with values of the wrong kind, and when the folder is missing, blocked or
 * switched. PlayerPrefs and DataFolder are static state shared by the tests, so a test plants its
 * file first, calls Reopen, and then reads. The last test covers how the default folder follows
 * from the environment.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/prefs/FileStore.h"
#include "tests/support/TempDataFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

using PlayerPrefsTest = TempDataFolder;

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    PlayerPrefs::SetInt("level", 12);
    // The two ends of the int range would show any narrowing or sign error on the way through the
    // text.
    PlayerPrefs::SetInt("low", INT_MIN);
    PlayerPrefs::SetInt("high", INT_MAX);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::Path(), dir / "prefs.json");

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("low"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("high"), INT_MAX);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST_F(PlayerPrefsTest, WritesOnlyWhenSomethingChanged) {
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(PlayerPrefs::Path())) << "nothing to write yet";

    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    fs::remove(PlayerPrefs::Path()); // so any further write shows
    PlayerPrefs::SetInt("a", 1);     // the same value again
    // Deleting a key that is not there is no change either, so the Save below has nothing to
    // write.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(PlayerPrefs::Path()));

    // A different value counts as a change, and Flush writes it to the file as Save does.
    PlayerPrefs::SetInt("a", 2);
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_TRUE(fs::exists(PlayerPrefs::Path()));
}

TEST_F(PlayerPrefsTest, CorruptFileIsSetAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The last text is valid JSON but no object, so it counts as corrupt too. So does an empty
    // file, which is not taken for a fresh start.
    const Case cases[] = {
        {"truncated mid-write", "{\"level\": 3, \"sou"},
        {"empty", ""},
        {"garbage", "\x01\x02 not json"},
        {"not an object", "[1, 2, 3]"},
    };
    for (const Case& c : cases) {
        // Without a clean folder the corrupt-2 left by the case before would still be there, and
        // this case's file could not take that name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(dir / "prefs.json", c.text);
        WriteFile(dir / "prefs.json.corrupt-1", "earlier"); // an older casualty must not be overwritten
        Reopen();
        LogCapture log;
        // This first access reads the file, not Reopen, which is why a capture begun after Reopen
        // still hears the warning.
        EXPECT_FALSE(PlayerPrefs::HasKey("level")) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json.corrupt-2")) << c.name;
        EXPECT_FALSE(fs::exists(dir / "prefs.json")) << c.name;
        EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt-1"), "earlier") << c.name;
        EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt-2"), c.text) << c.name;

        // Setting the bad file aside leaves a working store that can save under the usual name.
        PlayerPrefs::SetInt("level", 1);
        EXPECT_TRUE(PlayerPrefs::Save()) << c.name;
    }
}

TEST_F(PlayerPrefsTest, StrayTemporaryFromACrashedWriteLeavesThePreviousFile) {
    WriteFile(dir / "prefs.json", "{\"level\": 5}");
    WriteFile(dir / "prefs.json.tmp", "{\"level\": 6, \"hal"); // the write that never finished
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);

    // The stray temporary must not block the next save, and that save leaves none behind.
    PlayerPrefs::SetInt("level", 8);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
}

TEST_F(PlayerPrefsTest, ValuesThatAreNotThirtyTwoBitIntegersAreIgnored) {
    // The two "too" values lie just one outside the int range. "whole float" is refused for being
    // written as 3.0, although its value is whole.
    WriteFile(dir / "prefs.json", R"({"ok": 5, "min": -2147483648, "max": 2147483647,
        "float": 1.5, "whole float": 3.0, "too big": 2147483648, "too small": -2147483649,
        "huge": 18446744073709551615, "text": "7", "flag": true, "none": null, "list": [1]})");
    Reopen();
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    for (const char* key : {"float", "whole float", "too big", "too small", "huge", "text", "flag", "none", "list"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // One warning for each of the nine refused keys.
    EXPECT_EQ(log.Count(LogLevel::Warning), 9);
    EXPECT_TRUE(fs::exists(dir / "prefs.json")) << "a file with bad values is not set aside";
}

// Both stores read their files the same way: a value nested far deeper than the stack would allow to
// print is ignored like any other bad value, and the rest of the file is read.
TEST_F(PlayerPrefsTest, AValueNestedHundredsOfThousandsDeepIsIgnoredWithoutPrintingIt) {
    // The brackets balance, so the file is valid JSON and only this one value is unusable.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    WriteFile(dir / "prefs.json", R"({"ok": 5, "deep": )" + deep + "}");
    WriteFile(dir / "store.txt", R"({"ok": "yes", "deep": )" + deep + "}");
    Reopen();
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("deep"));
    engine::FileStore store("store.txt");
    EXPECT_EQ(store.GetString("ok"), "yes");
    EXPECT_FALSE(store.HasKey("deep"));
    // One warning from each store, worded for the kind of value that store holds.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ignored \"deep\": a list is not a 32-bit whole number"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ignored \"deep\": a list is not a text"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json"));
}

TEST_F(PlayerPrefsTest, DataFolderIsCreatedOnFirstWrite) {
    // Neither a nor b exists yet, so the save has to make both levels.
    engine::DataFolder::Set(dir / "a" / "b");
    PlayerPrefs::SetInt("x", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(dir / "a" / "b" / "prefs.json"));
}

TEST_F(PlayerPrefsTest, FailedWriteIsReportedAndKeepsTheValueInMemory) {
    WriteFile(dir / "blocker", "a file where the folder should be");
    // A plain file stands where a parent folder is needed, so the data folder cannot be made.
    engine::DataFolder::Set(dir / "blocker" / "data");
    PlayerPrefs::SetInt("x", 1);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    EXPECT_FALSE(PlayerPrefs::Save()) << "still unsaved, so tried again";

    // With the blocker gone the same Save succeeds without another SetInt, since the failed writes
    // left the change marked as unsaved.
    fs::remove(dir / "blocker");
    EXPECT_TRUE(PlayerPrefs::Save()) << "written once the folder can be made";
    EXPECT_TRUE(fs::exists(dir / "blocker" / "data" / "prefs.json"));
}

TEST_F(PlayerPrefsTest, SwitchingFolderWritesUnsavedChangesFirst) {
    PlayerPrefs::SetInt("x", 4);
    LogCapture log; // the carried-over write is worth a warning
    engine::DataFolder::Set(dir / "other");
    // The value went to the folder it was set in, so the new folder starts without it; Reopen goes
    // back to the first one, where it is found.
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 4);
}

// Restores an environment variable after the test changes it.
class ScopedEnv {
public:
    // A null value unsets the variable, which is not the same as setting it to an empty text.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because the setenv or unsetenv below may invalidate the pointer getenv
            // returned.
            saved = old;
            had = true;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had) {
            ::setenv(name, saved.c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name;
    std::string saved;
    // Tells a variable that was unset from one that was set but empty, so each is put back as it
    // was.
    bool had = false;
};

TEST(DataFolderTest, DefaultFollowsTheEnvironment) {
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME wins", "/xdg", "/home/p", "/xdg/kindling"},
        {"else under HOME", nullptr, "/home/p", "/home/p/.local/share/kindling"},
        {"a relative XDG_DATA_HOME is ignored", "rel", "/home/p", "/home/p/.local/share/kindling"},
        {"an empty XDG_DATA_HOME is ignored", "", "/home/p", "/home/p/.local/share/kindling"},
        {"no home at all", nullptr, nullptr, "kindling-data"},
    };
    for (const Case& c : cases) {
        // Both variables are set or unset in every case, so the machine's own environment cannot
        // decide the result.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DataFolder::Default(), c.expected) << c.name;
        // With no folder chosen, Get follows Default, and does so anew as the environment changes
        // between cases.
        EXPECT_EQ(engine::DataFolder::Get(), c.expected) << c.name;
    }
    engine::DataFolder::Set("/chosen");
    EXPECT_EQ(engine::DataFolder::Get(), fs::path("/chosen"));
    // The chosen folder outlasts this test, so it is reset rather than left for the tests that
    // follow.
    engine::DataFolder::Set({});
}

} // namespace
