// Scenes loaded from scenes/<Name>.scene.json through the world's scene builder: single and additive
// loads, objects kept across a single load, and a refused scene leaving the loaded ones alone.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/TempAssets.h"

using namespace engine;

namespace {

// Writes three small scenes to a temporary assets folder and gives the world the builder that
// reads them, so LoadSceneNow works by scene name.
struct SceneFileTest : ::testing::Test {
    World world;
    TempAssets assets;

    void SetUp() override {
        RegisterProbes();
        assets.Write("scenes/Title.scene.json", R"({
          // Two roots; the keeper is meant to survive the next single load.
          "objects": [
            {"name": "Camera", "position": [0, 0, -10]},
            {"name": "Keeper", "components": [{"type": "Probe", "count": 3}]}
          ]
        })");
        // The peer path leads from the root to its own child, so the wake check below also covers
        // a reference to an object listed later in the file.
        assets.Write("scenes/Level.scene.json", R"({"objects": [
            {"name": "Board", "components": [{"type": "Probe", "peer": "Board/Cell"}],
             "children": [{"name": "Cell", "components": [{"type": "Probe"}]}]}]})");
        assets.Write("scenes/Hud.scene.json", R"({"objects": [{"name": "Hud"}]})");
        world.SetSceneBuilder(SceneFile::Builder());
    }
};

TEST_F(SceneFileTest, SingleLoadReplacesScenesAdditiveLoadJoinsThem) {
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("Title"));
    GameObject* keeper = GameObject::Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->GetComponent<Probe>()->countAtAwake, 3);
    EXPECT_EQ(GameObject::Find("Camera")->transform()->position(), Vector3(0, 0, -10));
    // Without this the keeper would be unloaded with Title, as the camera is.
    DontDestroyOnLoad(keeper);

    ASSERT_TRUE(world.LoadSceneNow("Level", LoadSceneMode::Single));
    // The keeper is alive but belongs to neither file's scene any more, and what holds it is not
    // counted as a loaded scene.
    EXPECT_EQ(world.LoadedSceneCount(), 1);
    EXPECT_EQ(world.FindScene("Title"), nullptr);
    // Checked without an EndOfFrame in between: the old scene's objects are gone when the load
    // returns.
    EXPECT_EQ(GameObject::Find("Camera"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper) << "kept across the single load";
    GameObject* board = GameObject::Find("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->scene(), world.FindScene("Level"));
    EXPECT_TRUE(board->GetComponent<Probe>()->peerAtAwake);

    ASSERT_TRUE(world.LoadSceneNow("Hud", LoadSceneMode::Additive));
    EXPECT_EQ(world.LoadedSceneCount(), 2);
    EXPECT_EQ(world.ActiveScene(), world.FindScene("Level")) << "an additive load leaves the active scene";
    EXPECT_NE(GameObject::Find("Board"), nullptr);
    EXPECT_EQ(GameObject::Find("Hud")->scene(), world.FindScene("Hud"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Tries a faulty file and a missing one, first as additive and then as single loads. The final
// checks cover all four attempts.
TEST_F(SceneFileTest, RefusedOrMissingSceneLeavesTheLoadedOnes) {
    ASSERT_TRUE(world.LoadSceneNow("Level"));
    // Taken with only Level loaded, so any object left by a failed load changes the count.
    int objects = world.ObjectCount();
    assets.Write("scenes/Broken.scene.json", R"({
      "objects": [
        {"name": "Fine"},
        {"name": "Bad", "components": [{"type": "Probe", "peer": "Fine/Nobody"}]}
      ]
    })");
    LogCapture log;
    EXPECT_FALSE(world.LoadSceneNow("Broken", LoadSceneMode::Additive));
    EXPECT_TRUE(log.Contains("scenes/Broken.scene.json:4: field Probe.peer: broken reference"));
    EXPECT_FALSE(world.LoadSceneNow("Nowhere", LoadSceneMode::Additive));
    // For a missing file the log still gives the path that was looked for.
    EXPECT_TRUE(log.Contains("scenes/Nowhere.scene.json"));
    EXPECT_FALSE(world.LoadSceneNow("Broken", LoadSceneMode::Single)) << "a refused single load unloads nothing";
    EXPECT_FALSE(world.LoadSceneNow("Nowhere", LoadSceneMode::Single));
    // Level is still the one loaded scene, even after the two single loads that would have
    // replaced it.
    EXPECT_EQ(world.LoadedSceneCount(), 1);
    EXPECT_EQ(world.ObjectCount(), objects);
    EXPECT_NE(GameObject::Find("Board"), nullptr);
}

} // namespace
