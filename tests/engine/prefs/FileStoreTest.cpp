/*
 * Checks that FileStore carries texts through a file from one instance to the next, leaves the
 * disk alone when nothing changed, and survives a damaged file. The tests plant or remove the file
 * themselves, so its presence afterwards shows what the store did.
 */
#include "engine/prefs/FileStore.h"

#include "engine/base/Log.h"
#include "tests/support/TempDataFolder.h"

using engine::FileStore;
using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

using FileStoreTest = TempDataFolder;

TEST_F(FileStoreTest, TextsSurviveSaveAndReload) {
    const std::string awkward = "line one\nline \"two\"\t\\ ünïcødé 火";
    {
        // The first store ends with this block, so what the second one returns can only come from
        // the file.
        FileStore store("store.txt");
        EXPECT_EQ(store.Path(), dir / "store.txt");
        EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
        store.SetString("plain", "value");
        store.SetString("awkward", awkward);
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    FileStore again("store.txt");
    EXPECT_EQ(again.GetString("plain"), "value");
    EXPECT_EQ(again.GetString("awkward"), awkward);
    EXPECT_TRUE(again.HasKey("empty"));
    again.DeleteKey("plain");
    EXPECT_FALSE(again.HasKey("plain"));
}

TEST_F(FileStoreTest, WritesOnlyWhenSomethingChanged) {
    FileStore store("store.txt");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(store.Path())) << "an untouched store writes nothing";

    store.SetString("k", "v");
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    // Save also returns true when it has nothing to write, so only the file's return proves a
    // write.
    fs::remove(store.Path());
    store.SetString("k", "v");
    store.DeleteAll();
    store.SetString("k", "v"); // a change and its undoing still count as a change
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(store.Path()));

    fs::remove(store.Path());
    store.SetString("k", "v");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(store.Path()));
}

TEST_F(FileStoreTest, CorruptFileIsSetAsideAndBadValuesIgnored) {
    // Cut off inside a string, the text is no JSON at all and the whole file is given up; the
    // later one parses, and loses only its number.
    WriteFile(dir / "store.txt", "{\"k\": \"v");
    {
        LogCapture log;
        FileStore store("store.txt");
        EXPECT_FALSE(store.HasKey("k"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "store.txt.corrupt-1"));
    }
    WriteFile(dir / "store.txt", R"({"good": "yes", "number": 3})");
    LogCapture log;
    FileStore store("store.txt");
    EXPECT_EQ(store.GetString("good"), "yes");
    EXPECT_FALSE(store.HasKey("number"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

} // namespace
