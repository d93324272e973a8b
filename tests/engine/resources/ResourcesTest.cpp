/*
 * Runs the asset lookup, its loaders and its queue against real files, checking what arrives and
 * what is logged. The first fixture points the static Resources at a scratch folder; tests write
 * files there, with labels.json as the catalogue of labels, then ask for loads and call Pump or
 * wait on a handle, which is when callbacks come. Recorder turns callbacks into lines of text, so
 * one vector compares both contents and order. The last two tests do without that fixture, since
 * they look for the assets folder itself.
 */
#include "engine/resources/Resources.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/AssetPath.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
namespace fs = std::filesystem;

namespace {

// A fresh assets folder per test, with the loader registry back to its start.
class ResourcesTest : public ::testing::Test {
protected:
    // What Resources holds is static and outlives a test, so it is reset on both sides. A loader
    // may refer to the locals of the test that registered it, as the slow one does, and must not
    // be found by the next test.
    ResourcesTest() { Resources::Reset(); }
    ~ResourcesTest() override { Resources::Reset(); }
    void SetUp() override {
        ASSERT_FALSE(assets.root.empty());
        Resources::SetRoot(assets.root);
    }
    void Write(const std::string& name, const std::string& text) { assets.Write(name, text); }

    TempAssets assets;
    const fs::path& root = assets.root;
};

TEST_F(ResourcesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // The name with a zero byte is given its length, 7, because a plain literal would end at the
    // zero and leave just the name a.
    const std::string refused[] = {
        "",
        "..",
        "../secret.txt",
        "a/../../secret.txt",
        "a/..",
        "a/b/..",
        "/etc/passwd",
        "//etc/passwd",
        "a\\b.txt",
        "..\\secret.txt",
        ".",
        "./",
        std::string("a\0b.txt", 7),
        "a..b.txt", // ".." anywhere: no name is worth the doubt
    };
    for (const std::string& name : refused) {
        LogCapture log;
        fs::path out = "untouched";
        EXPECT_FALSE(Resources::Resolve(name, out)) << name;
        EXPECT_EQ(out, fs::path("untouched")) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused asset name: ")) << name;
    }
}

TEST_F(ResourcesTest, SafeNamesResolveInsideTheFolder) {
    struct Case {
        const char* name;
        const char* inside;
    };
    const Case cases[] = {
        {"a.json", "a.json"},
        {"levels/TL_001.txt", "levels/TL_001.txt"},
        {"./b.txt", "b.txt"},
        {"levels//c.txt", "levels/c.txt"},
        {"levels/./d.txt", "levels/d.txt"},
    };
    for (const Case& c : cases) {
        fs::path out;
        ASSERT_TRUE(Resources::Resolve(c.name, out)) << c.name;
        EXPECT_EQ(out, root / c.inside) << c.name;
    }
}

TEST_F(ResourcesTest, LoadTextReadsFilesAndReportsWhatIsMissing) {
    Write("notes/a.txt", "line one\nline two\n");
    fs::create_directories(root / "folder");
    std::string text;
    ASSERT_TRUE(Resources::LoadText("notes/a.txt", text));
    EXPECT_EQ(text, "line one\nline two\n");

    // Three ways to fail: no such file, a folder, and a refused name. Each logs exactly one error,
    // so a refused name is not reported again as a missing file.
    for (const char* name : {"notes/missing.txt", "folder", "../notes/a.txt"}) {
        LogCapture log;
        std::string out = "untouched";
        EXPECT_FALSE(Resources::LoadText(name, out)) << name;
        EXPECT_EQ(out, "untouched") << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    }
}

// The cap itself is allowed: 16777216 bytes load and 16777217 do not. The expected message spells
// out both numbers, so a new kMaxAssetBytes needs a new text here.
TEST_F(ResourcesTest, AnAssetPastTheSizeCapIsRefusedWithItsName) {
    for (const std::uintmax_t bytes : {Resources::kMaxAssetBytes, Resources::kMaxAssetBytes + 1}) {
        Write("big.txt", "");
        // Growing an empty file fills it with zero bytes, which gives the size without building
        // the text in memory.
        fs::resize_file(root / "big.txt", bytes);
        LogCapture log;
        std::string out = "untouched";
        const bool loaded = Resources::LoadText("big.txt", out);
        if (bytes == Resources::kMaxAssetBytes) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(out.size(), bytes);
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(out, "untouched");
            EXPECT_TRUE(log.Contains(LogLevel::Error, "big.txt: 16777217 bytes, more than the 16777216"));
        }
    }
}

TEST_F(ResourcesTest, JsonMayCarryComments) {
    Write("c.json", "// settings\n{\n  /* several\n     lines */ \"a\": 1, // after a value\n  \"b\": [2, 3]\n}\n");
    nlohmann::json json;
    ASSERT_TRUE(Resources::LoadJson("c.json", json));
    EXPECT_EQ(json["a"], 1);
    EXPECT_EQ(json["b"], nlohmann::json({2, 3}));
}

// Our document builder against the library's own parse: containers in containers, every kind of value, and a
// repeated member name.
TEST_F(ResourcesTest, JsonDocumentsComeOutAsTheLibraryReadsThem) {
    // The library keeps the last of two equal names, so "same" must end as 2, while the "same"
    // inside "other" is a member of its own. The long integer is the largest unsigned 64-bit
    // value.
    for (const char* text : {
             R"({"a": [1, -2, 18446744073709551615, 2.5e-3, true, false, null, "x\u00e9"], "b": {"c": {"d": []}}})",
             R"([[[]], [{}], [{"k": [{"k": 1}, 2]}], "", 0])",
             R"({"same": 1, "other": {"same": [1]}, "same": 2})",
             R"("just a text")",
             "7",
         }) {
        nlohmann::json ours;
        ASSERT_TRUE(Resources::ParseJson(text, "doc.json", ours)) << text;
        EXPECT_EQ(ours, nlohmann::json::parse(text)) << text;
    }
}

TEST_F(ResourcesTest, JsonSyntaxErrorNamesFileAndLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"trailing comma", "{\n  \"a\": 1,\n}\n", "bad.json:3: "},
        {"missing comma", "[1,\n2\n3]", "bad.json:3: "},
        {"after a block comment", "/* one\ntwo\nthree */ {\"a\" 1}", "bad.json:3: "},
        {"cut short", "{\n\"a\": [1,\n", "bad.json:3: "},
        {"first line", "{\"a\": tru}", "bad.json:1: "},
        // Numbers too large for a double are the parser's own refusal, with no position of their own.
        {"a bare overflowing number", "1e309", "bad.json:1: number overflow parsing '1e309'"},
        {"an overflow deep inside", "{\n\"a\": [0,\n-1e999]}", "bad.json:3: number overflow parsing '-1e999'"},
    };
    for (const Case& c : cases) {
        Write("bad.json", c.text);
        LogCapture log;
        nlohmann::json json;
        EXPECT_FALSE(Resources::LoadJson("bad.json", json)) << c.name;
        ASSERT_EQ(log.entries.size(), 1u) << c.name;
        EXPECT_EQ(log.entries[0].text.rfind(c.where, 0), 0u) << c.name << ": " << log.entries[0].text;
        EXPECT_EQ(log.entries[0].text.find("json.exception"), std::string::npos) << log.entries[0].text;
    }
}

// Records every callback as one line, in the order they come.
struct Recorder {
    std::vector<std::string> events;
    // The callbacks hold a pointer to this recorder, so it must outlive the loads; the tag is
    // copied in and tells requests apart.
    Resources::AssetCallback Asset(const std::string& tag) {
        return [this, tag](const std::string& name, const std::any& asset) {
            std::string value;
            // The pointer form of any_cast gives null for another type instead of throwing, so an
            // asset that is neither text nor JSON is recorded with an empty value.
            if (auto* text = std::any_cast<std::string>(&asset)) value = *text;
            if (auto* json = std::any_cast<nlohmann::json>(&asset)) value = json->dump();
            events.push_back(tag + " " + name + " " + value);
        };
    }
    Resources::CompletionCallback Done(const std::string& tag) {
        return [this, tag](bool ok) { events.push_back(tag + (ok ? " done" : " failed")); };
    }
};

TEST_F(ResourcesTest, AsyncLoadsDeliverOnlyFromPumpInRequestThenAssetOrder) {
    Write("labels.json", R"({ "sounds": ["b.txt", "a.json", "sub/c.txt"], "empty": [] })");
    Write("a.json", R"({"x": 1})");
    Write("b.txt", "bee");
    Write("sub/c.txt", "sea");
    Recorder rec;
    // A request is finished, completion included, before the next one delivers. Within a label the
    // catalogue's order counts, b.txt before a.json, and an empty label still completes, with
    // success.
    auto first = Resources::LoadLabelAsync("sounds", rec.Asset("L"), rec.Done("L"));
    auto second = Resources::LoadAsync("b.txt", "text", rec.Asset("S"), rec.Done("S"));
    auto third = Resources::LoadLabelAsync("empty", rec.Asset("E"), rec.Done("E"));
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(first.IsDone());

    Resources::Pump();
    const std::vector<std::string> expected = {
        "L b.txt bee", "L a.json {\"x\":1}", "L sub/c.txt sea", "L done", "S b.txt bee", "S done", "E done",
    };
    EXPECT_EQ(rec.events, expected);
    EXPECT_TRUE(first.Succeeded() && second.Succeeded() && third.Succeeded());
}

TEST_F(ResourcesTest, CompletionAlwaysComesWithTheOutcome) {
    // Three of the five entries fail and are passed over: c.txt still arrives after missing.txt,
    // and the completion comes once, as failed. With the unknown label and the unknown kind that
    // makes 3 + 1 + 1 = 5 errors.
    Write("labels.json", R"({ "mixed": ["a.txt", "missing.txt", "c.txt", "../escape.txt", "d.unknown"] })");
    Write("a.txt", "a");
    Write("c.txt", "c");
    Recorder rec;
    LogCapture log;
    auto mixed = Resources::LoadLabelAsync("mixed", rec.Asset("M"), rec.Done("M"));
    auto unknown = Resources::LoadLabelAsync("no such label", rec.Asset("U"), rec.Done("U"));
    auto badKind = Resources::LoadAsync("a.txt", "picture", rec.Asset("K"), rec.Done("K"));
    Resources::Pump();
    const std::vector<std::string> expected = {"M a.txt a", "M c.txt c", "M failed", "U failed", "K failed"};
    EXPECT_EQ(rec.events, expected);
    EXPECT_TRUE(mixed.IsDone());
    EXPECT_FALSE(mixed.Succeeded());
    EXPECT_FALSE(unknown.Succeeded());
    EXPECT_FALSE(badKind.Succeeded());
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST_F(ResourcesTest, WaitForCompletionPumpsEarlierRequestsFirst) {
    Write("a.txt", "a");
    Write("b.txt", "b");
    Recorder rec;
    // The handle is dropped at once and the load still runs: a handle watches a request and does
    // not keep it alive.
    Resources::LoadAsync("a.txt", "text", rec.Asset("A"), rec.Done("A"));
    auto b = Resources::LoadAsync("b.txt", "text", rec.Asset("B"), rec.Done("B"));
    EXPECT_TRUE(b.WaitForCompletion());
    const std::vector<std::string> expected = {"A a.txt a", "A done", "B b.txt b", "B done"};
    EXPECT_EQ(rec.events, expected);

    // A wait from inside a callback (a list that must be filled before its caller goes on) still finishes.
    auto inner = std::make_shared<engine::LoadHandle>();
    // The inner load is asked for and waited on while the outer Pump is still inside this
    // delivery, so the queue must bear being pumped again from a callback. The null completion is
    // allowed.
    Resources::LoadAsync(
        "a.txt", "text",
        [&](const std::string&, const std::any&) {
            *inner = Resources::LoadAsync("b.txt", "text", rec.Asset("inner"), rec.Done("inner"));
            EXPECT_TRUE(inner->WaitForCompletion());
        },
        nullptr);
    Resources::Pump();
    EXPECT_TRUE(inner->Succeeded());

    LogCapture log;
    // A handle made without a request has nothing to wait for: it answers false with one error
    // instead of waiting for ever.
    EXPECT_FALSE(engine::LoadHandle().WaitForCompletion());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ResourcesTest, RegisteredLoadersServeTheirKindAndFileType) {
    Resources::RegisterLoader("shout",
                              [](const std::string& name, std::any& asset) {
                                  std::string text;
                                  if (!Resources::LoadText(name, text)) return false;
                                  for (char& c : text)
                                      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                                  asset = text;
                                  return true;
                              },
                              {".loud"});
    Write("labels.json", R"({ "l": ["x.loud", "y.txt"] })");
    Write("x.loud", "hey");
    Write("y.txt", "quiet");
    Recorder rec;
    // Without a kind, the file ending picks the loader, so .loud is shouted and .txt is plain
    // text. The kind named in the second request overrides the ending, so y.txt comes out as
    // QUIET.
    Resources::LoadLabelAsync("l", rec.Asset("L"), rec.Done("L"));
    Resources::LoadLabelAsync("l", "shout", rec.Asset("S"), rec.Done("S"));
    Resources::Pump();
    const std::vector<std::string> expected = {"L x.loud HEY", "L y.txt quiet", "L done",
                                               "S x.loud HEY", "S y.txt QUIET", "S done"};
    EXPECT_EQ(rec.events, expected);
}

// A loader that may run on other threads starts as soon as the load is asked for, on workers beside the
// caller; delivery stays in order and on the caller's thread, a failure still fails the completion.
TEST_F(ResourcesTest, ConcurrentLoadersWorkAheadOnOtherThreadsAndDeliverInOrder) {
    std::mutex mutex;
    std::set<std::thread::id> loadedOn;
    Resources::RegisterLoader(
        "slow",
        [&](const std::string& name, std::any& asset) {
            {
                // Several workers may run this loader at once, and a std::set does not bear
                // concurrent inserts.
                const std::lock_guard<std::mutex> lock(mutex);
                loadedOn.insert(std::this_thread::get_id());
            }
            std::string text;
            if (!Resources::LoadText(name, text)) return false;
            asset = text;
            return true;
        },
        {".slow"}, true);
    // The list mixes in b.txt, which goes through another loader, and puts the missing file before
    // d.slow: the order must hold across both loaders, and a failure must not stop what follows.
    Write("labels.json", R"({ "l": ["a.slow", "b.txt", "c.slow", "missing.slow", "d.slow"] })");
    Write("a.slow", "A");
    Write("b.txt", "B");
    Write("c.slow", "C");
    Write("d.slow", "D");
    Recorder rec;
    std::set<std::thread::id> deliveredOn;
    auto asset = rec.Asset("L");
    LogCapture log;
    Resources::LoadLabelAsync(
        "l",
        [&](const std::string& name, const std::any& a) {
            // No lock is needed for this set: delivery comes on the thread that calls Pump, as the
            // check at the end confirms.
            deliveredOn.insert(std::this_thread::get_id());
            asset(name, a);
        },
        rec.Done("L"));
    Resources::Pump();
    const std::vector<std::string> expected = {"L a.slow A", "L b.txt B", "L c.slow C", "L d.slow D", "L failed"};
    EXPECT_EQ(rec.events, expected);
    EXPECT_EQ(deliveredOn, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_FALSE(loadedOn.empty());
    EXPECT_FALSE(loadedOn.contains(std::this_thread::get_id()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.slow"));
}

TEST_F(ResourcesTest, BadCatalogueIsRefusedWhole) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The label "good" is well formed in three of these texts, yet must not be found: one fault
    // anywhere drops the whole catalogue.
    const Case cases[] = {
        {"not an object", R"(["a.txt"])"},
        {"label without a list", R"({ "good": ["a.txt"], "bad": "a.txt" })"},
        {"entry that is not a name", R"({ "good": ["a.txt"], "bad": ["a.txt", 3] })"},
        {"syntax error", R"({ "good": ["a.txt"] )"},
    };
    Write("a.txt", "a");
    for (const Case& c : cases) {
        Write("labels.json", c.text);
        Resources::SetRoot(root); // read the catalogue again
        LogCapture log;
        std::vector<std::string> names;
        EXPECT_FALSE(Resources::LabelAssets("good", names)) << c.name;
        EXPECT_GE(log.Count(LogLevel::Error), 2) << c.name; // the catalogue's fault, then the unknown label
    }
}

// Where the game finds its assets, from where its executable is and the folder it was started in.
TEST(ResourcesRootTest, FindsTheInstalledShareFolderTheCheckoutsAssetsOrTheWorkingFolders) {
    TempAssets tree; // a scratch folder; its own files are not used
    const fs::path top = tree.root;
    for (const char* dir : {"usr/bin", "usr/share/kindling", "checkout/build/app", "checkout/assets", "elsewhere",
                            "started/assets", "tools/bin", "tools/share/other"})
        fs::create_directories(top / dir);
    // Folders near the executable win over the working folder: from usr/bin it is the share folder
    // beside bin, and from checkout/build/app the search climbs two levels to checkout/assets.
    // started/assets is taken when neither is there.
    struct Case {
        const char* name;
        const char* executableDir;
        const char* workingDir;
        const char* found; // empty: nothing found
    } cases[] = {
        {"installed, started anywhere", "usr/bin", "started", "usr/share/kindling"},
        {"a build in the checkout", "checkout/build/app", "elsewhere", "checkout/assets"},
        {"beside the executable", "checkout", "started", "checkout/assets"},
        {"the working folder's, as a last resort", "tools/bin", "started", "started/assets"},
        {"none", "tools/bin", "elsewhere", ""},
    };
    for (const Case& c : cases) {
        const fs::path found = Resources::FindRoot(top / c.executableDir, top / c.workingDir);
        // An empty result is compared with an empty path, since top / "" would be the top folder
        // with a trailing slash.
        EXPECT_EQ(found, *c.found ? top / c.found : fs::path()) << c.name;
    }
    EXPECT_TRUE(Resources::FindRoot({}, {}).empty());
}

TEST(ResourcesRootTest, WithoutOneBesideTheExecutableTheWorkingFolderAssetsAreTaken) {
    // The test binary lives deeper than the search climbs, so the working folder's assets/ is found.
    TempAssets folder;
    ASSERT_FALSE(folder.root.empty());
    fs::create_directories(folder.root / "assets");
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back straight after Root has
    // searched and before the check.
    fs::current_path(folder.root);
    // Reset first, so that Root has to search; the reset after it keeps later tests from
    // inheriting this folder.
    Resources::Reset();
    const fs::path found = Resources::Root();
    fs::current_path(before);
    Resources::Reset();
    // Both sides are made canonical because the system may give the working folder with symbolic
    // links resolved, while the scratch folder's path may still hold them.
    EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(folder.root / "assets"));
}

} // namespace
