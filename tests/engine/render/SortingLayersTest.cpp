// The sorting layers come from a small settings file; a bad one leaves Default alone.
#include <gtest/gtest.h>

#include "engine/base/EngineState.h"
#include "engine/base/Log.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

struct SortingLayerFile : ::testing::Test {
    kit::TempAssets assets;
};

TEST_F(SortingLayerFile, ListsTheLayersInDrawingOrder) {
    struct Case {
        const char* name;
        const char* text; // null: no file
        // What Names must return. A faulty file counts for nothing, even its good entries: with
        // "A" listed twice, only Default is left.
        std::vector<std::string> layers;
        const char* error;
    } cases[] = {
        {"as listed", R"({"layers": ["Back", "Default", "Front"]})", {"Back", "Default", "Front"}, nullptr},
        {"Default added last when missing", R"({"layers": ["Back"]})", {"Back", "Default"}, nullptr},
        {"a repeated name",
         "{\"layers\": [\n\"A\",\n\"A\"]}",
         {"Default"},
         "SortingLayers.json:3: layer \"A\" is listed twice"},
        {"not a list", R"({"layers": "Back"})", {"Default"}, "\"layers\" must be a list"},
        {"a name that is not text", R"({"layers": [1]})", {"Default"}, "a layer name must be a text"},
        {"no file", nullptr, {"Default"}, "asset not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case's file, so the last case really finds none. Removing a
        // file that is not there is no error.
        std::filesystem::remove(assets.root / "settings/SortingLayers.json");
        if (c.text) assets.Write("settings/SortingLayers.json", c.text);
        EngineState fresh; // reads the file afresh, as a new world does
        // The capture begins after the fresh state and still sees the errors, so the file is read
        // at the first call of Names.
        LogCapture log;
        EXPECT_EQ(SortingLayers::Names(), c.layers);
        if (c.error) EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        else EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST(SortingLayerAsset, TheGamesLayersLoadCleanly) {
    EngineState fresh;
    LogCapture log;
    EXPECT_GE(SortingLayers::IndexOf("Default"), 0);
    // The fallback after a bad or missing file is Default alone, so more than one layer shows that
    // the game's own list was taken.
    EXPECT_GT(SortingLayers::Names().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(SortingLayerNames, SetRefusesBadListsAndKeepsTheOld) {
    EngineState fresh;
    SortingLayers::Set({"A", "B"});
    LogCapture log;
    EXPECT_FALSE(SortingLayers::Set({"X", ""}));
    EXPECT_FALSE(SortingLayers::Set({"X", "X"}));
    // The first Set gained Default at its end; the empty name and the repeated one were refused
    // without touching that list.
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"A", "B", "Default"}));
    EXPECT_EQ(SortingLayers::IndexOf("B"), 1);
    EXPECT_EQ(SortingLayers::IndexOf("Nope"), -1);
}

} // namespace
