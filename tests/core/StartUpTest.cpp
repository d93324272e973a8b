// Start-up: the two scene loaders, the initialisers, the template instantiator and the platform switches,
// each in the smallest scene that shows it, written into a throw-away assets folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/InitialiserManager.h"
#include "core/RegisterCoreTypes.h"
#include "core/TemplateInstantiator.h"
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/device/Platform.h"
#include "engine/device/Vibrator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/TempAssets.h"

namespace {

// Both the App's options and each RunFrame call use this step, so the tests measure time in
// frames, not in seconds of the wall clock.
constexpr float kFrame = 1.0f / 60;

// Gives each test its own assets folder, log capture and headless App. A test writes its scene
// files first, loads one by name, then steps frames by hand and looks at objects, components and
// log lines.
class StartUp : public ::testing::Test {
protected:
    // The types are registered before a test loads anything, because scene files name their
    // components by type string.
    void SetUp() override {
        RegisterCoreTypes();
        app.world().SetSceneBuilder(engine::SceneFile::Builder());
    }
    // The two overrides are static and would outlive this fixture's App, so a forced platform or
    // motor would leak into the next test. Passing nullopt clears them.
    void TearDown() override {
        engine::Platform::SetOverride(std::nullopt);
        engine::Vibrator::SetHasVibratorOverride(std::nullopt);
    }
    // `objects` is the bare, comma-separated list of JSON objects; the brackets are added here.
    // Scene("Root", X) writes scenes/Root.scene.json, and "Root" is then the name to load.
    void Scene(const std::string& name, const std::string& objects) {
        assets.Write("scenes/" + name + ".scene.json", "{\"objects\": [" + objects + "]}");
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) app.RunFrame(kFrame);
    }
    bool Loaded(const std::string& name) { return app.world().FindScene(name) != nullptr; }
    // Returns the first match in scene order, or null. Each root is compared by its own name as
    // well as searched through its transform, so t may be null when the root itself matches; the
    // return therefore tests the name before touching t. Most callers use the result unchecked, so
    // a misspelt name crashes the test.
    engine::GameObject* Object(const std::string& name) {
        // Inactive objects too: a root's own flag is what these tests look at.
        for (const auto& scene : app.world().Scenes())
            for (engine::GameObject* root : scene->roots())
                if (engine::Transform* t = root->transform()->Find(name); root->name() == name || t)
                    return root->name() == name ? root : t->gameObject();
        return nullptr;
    }

    // Members are destroyed in reverse order: the App goes first, while the log capture and the
    // assets folder still exist.
    TempAssets assets;
    engine::LogCapture log;
    engine::App app{{.headless = true, .frameTime = kFrame, .frames = -1}};
};

TEST_F(StartUp, TheRootSceneChainsTheMainSceneWhichLoadsNothingMore) {
    Scene("Root", R"({"name": "Boot", "components": [{"type": "ChainSceneLoader", "chainLoadScene": "Main"}]})");
    Scene("Main", R"({"name": "Systems", "components": [{"type": "RootSystemLoader", "loadMode": 1}]},
                     {"name": "Chain", "components": [{"type": "ChainSceneLoader", "chainLoadScene": "Other"}]})");
    ASSERT_TRUE(app.world().LoadSceneNow("Root"));
    Frame(); // Root starts and asks for Main beside it at the end of the frame
    EXPECT_TRUE(log.Contains("Chain loading scene: Main"));
    EXPECT_TRUE(Loaded("Root"));
    EXPECT_TRUE(Loaded("Main"));
    Frame(); // Main starts: its root system is itself, and two scenes stand already
    // The capital L matters: the first frame did log "Chain loading scene: Main", and this must
    // match only the root system loader's own message.
    EXPECT_FALSE(log.Contains("Loading scene: Main"));
    EXPECT_TRUE(log.Contains("Chain loading, already multiple scenes loaded: (2)"));
    EXPECT_FALSE(Loaded("Other"));
    EXPECT_EQ(app.world().LoadedSceneCount(), 2);
}

TEST_F(StartUp, LoadersOfAMissingOrUnnamedSceneLogAndKeepTheCurrentOne) {
    // Three ways to fail in one scene: a name with no file behind it, an empty name, and a name
    // left out. Each gives one error, hence the count of 3 below.
    Scene("Root", R"({"name": "A", "components": [{"type": "RootSystemLoader", "rootSystemScene": "Nowhere"}]},
                     {"name": "B", "components": [{"type": "RootSystemLoader", "rootSystemScene": ""}]},
                     {"name": "C", "components": [{"type": "ChainSceneLoader"}]})");
    ASSERT_TRUE(app.world().LoadSceneNow("Root"));
    Frame();
    EXPECT_TRUE(log.Contains("Loading scene: Nowhere"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3); // the missing file, and each loader without a name
    EXPECT_TRUE(Loaded("Root"));
    EXPECT_NE(engine::GameObject::Find("A"), nullptr) << "the failed single load unloaded nothing";
}

TEST_F(StartUp, ChainLoadingASceneThatIsAlreadyThereSaysSo) {
    // The scene names itself as its chain target, so the target is already loaded when the loader
    // runs. The count must stay at 1, not grow to a second copy.
    Scene("Root", R"({"name": "Boot", "components": [{"type": "ChainSceneLoader", "chainLoadScene": "Root"}]})");
    ASSERT_TRUE(app.world().LoadSceneNow("Root"));
    Frame();
    EXPECT_TRUE(log.Contains("Chain loading scene ALREADY LOADED: Root"));
    EXPECT_EQ(app.world().LoadedSceneCount(), 1);
}

TEST_F(StartUp, InitialisersWakeTheirObjectsForAFrameAndLeaveThemAsAsked) {
    // The four entries cover the default hiding, hideAtStart turned off, a child addressed by path
    // under an inactive parent, and an empty entry.
    Scene("Main", R"(
      {"name": "Managers", "components": [{"type": "InitialiserManager",
        "forceInitialise": ["Hidden", "Shown", "Held/Child", null]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Initialiser"}]},
      {"name": "Shown", "active": false, "components": [{"type": "Initialiser", "hideAtStart": false}]},
      {"name": "Held", "active": false, "children": [
        {"name": "Child", "active": false, "components": [{"type": "Initialiser"}]}]})");
    ASSERT_TRUE(app.world().LoadSceneNow("Main"));
    // The instance is already set when LoadSceneNow returns; no frame has run yet, which lets the
    // next checks see the objects between waking and their first step.
    InitialiserManager* manager = InitialiserManager::sInst;
    ASSERT_NE(manager, nullptr);
    // Woken at once; an inactive parent keeps its child from running, and says so.
    EXPECT_TRUE(Object("Hidden")->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "A parent is stopping this initialising: Child"));
    Frame();
    // One frame separates the two settings: Hidden has switched itself off again, while Shown
    // stays on because of its hideAtStart value.
    EXPECT_FALSE(Object("Hidden")->activeSelf());
    EXPECT_TRUE(Object("Shown")->activeSelf());
    EXPECT_FALSE(manager->initialised) << "the held child has not run its step";

    // The child's own flag was already set by the manager, so switching the parent on is enough to
    // let it run its step in the next frame.
    Object("Held")->SetActive(true);
    Frame();
    EXPECT_FALSE(Object("Child")->activeSelf());
    Frame(); // the manager polls ahead of the child in the frame order: it sees the child done a frame on
    EXPECT_TRUE(manager->initialised) << "the empty entry counts as done";
    // Once everything is done the manager disables itself, which ends its polling.
    EXPECT_FALSE(manager->enabled());
}

TEST_F(StartUp, AnInitialiserWaitsForItsStateMachinesParametersAndADestroyedOneCountsAsDone) {
    assets.Write(
        "anim/T.json",
        R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "Idle"}], "default": "Idle"})");
    Scene("Main", R"(
      {"name": "Managers", "components": [{"type": "InitialiserManager", "forceInitialise": ["Animated", "Doomed"]}]},
      {"name": "Animated", "active": false, "components": [
        {"type": "Animator"}, {"type": "Initialiser", "waitForAnimatorParameters": true}]},
      {"name": "Doomed", "active": false, "components": [{"type": "Initialiser"}]})");
    // The scene names an Animator, so the animation types have to be registered before the load.
    engine::RegisterAnimTypes();
    ASSERT_TRUE(app.world().LoadSceneNow("Main"));
    // Destroyed before the first frame, so its step never runs. If the manager waited for it,
    // initialised could not become true at the end.
    engine::Destroy(Object("Doomed"));
    // Several frames, because an object without the wait would be hidden after one; still being
    // active now shows a real wait and not a late start.
    Frame(3);
    EXPECT_TRUE(Object("Animated")->activeSelf()) << "no controller, no parameters: it waits";
    EXPECT_FALSE(InitialiserManager::sInst->initialised);
    // The controller brings the "Go" parameter, which is the condition the initialiser has been
    // waiting for.
    ASSERT_TRUE(Object("Animated")->GetComponent<engine::Animator>()->SetController("anim/T.json"));
    Frame();
    EXPECT_FALSE(Object("Animated")->activeSelf());
    // As in the test above, one frame hides the object and the manager notices it in the next.
    Frame();
    EXPECT_TRUE(InitialiserManager::sInst->initialised);
}

TEST_F(StartUp, AnEmptyListIsDoneInTheFirstFrameAndASecondManagerTakesOver) {
    Scene("Main", R"({"name": "One", "components": [{"type": "InitialiserManager"}]},
                     {"name": "Two", "components": [{"type": "InitialiserManager"}]})");
    ASSERT_TRUE(app.world().LoadSceneNow("Main"));
    // The error names the first holder, One, yet sInst ends up pointing at Two: the later manager
    // replaces the earlier one despite the message.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Singleton fail. Instance already exists: One"));
    InitialiserManager* second = InitialiserManager::sInst;
    EXPECT_EQ(second->gameObject()->name(), "Two");
    Frame();
    EXPECT_TRUE(second->initialised);
    EXPECT_FALSE(second->enabled());
}

TEST_F(StartUp, TheTemplateInstantiatorMakesOneChildAndRefusesToMakeItself) {
    // The template carries its own position, so the two users can be told apart: Kept leaves x at
    // 1, while Reset puts it back to 0.
    assets.Write("templates/Lamp.template.json", R"({"object": {"name": "Lamp", "position": [1, 2, 0]}})");
    // A template that holds an instantiator for itself. Without the refusal, each copy would make
    // another one inside it without end.
    assets.Write(
        "templates/Mirror.template.json",
        R"({"object": {"name": "Mirror", "components": [{"type": "TemplateInstantiator", "templateName": "Mirror"}]}})");
    // Kept names its template through refTemplate and the others through templateName; both fields
    // lead to the same kind of lookup.
    Scene("Main", R"(
      {"name": "Kept", "components": [{"type": "TemplateInstantiator", "refTemplate": "Lamp"}]},
      {"name": "Reset", "components": [{"type": "TemplateInstantiator", "templateName": "Lamp", "resetLocalPosition": true}]},
      {"name": "Missing", "components": [{"type": "TemplateInstantiator", "templateName": "Nothing"}]},
      {"name": "Loop", "components": [{"type": "TemplateInstantiator", "templateName": "Mirror"}]})");
    ASSERT_TRUE(app.world().LoadSceneNow("Main"));
    // Reads the handle each instantiator keeps to what it made; null means that nothing was made.
    // No frame is run in this test, so the instances must exist as soon as the load returns.
    auto instanceOf = [&](const char* name) {
        return Object(name)->GetComponent<TemplateInstantiator>()->instance.Get();
    };
    ASSERT_NE(instanceOf("Kept"), nullptr);
    EXPECT_EQ(instanceOf("Kept")->parent(), Object("Kept"));
    EXPECT_FLOAT_EQ(instanceOf("Kept")->transform()->localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(instanceOf("Reset")->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(instanceOf("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to find template: Nothing"));
    // One mirror inside the loop's object, whose own instantiator is refused.
    ASSERT_NE(instanceOf("Loop"), nullptr);
    EXPECT_EQ(instanceOf("Loop")->GetComponent<TemplateInstantiator>()->instance.Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mirror would instantiate itself"));
}

TEST_F(StartUp, PlatformSwitchesHideTheirObjectsWhereTheirConditionHolds) {
    Scene("Main", R"({"name": "Android", "components": [{"type": "DisableOnAndroid"}]},
                     {"name": "Device", "components": [{"type": "DisableOnDevice"}]},
                     {"name": "Run", "components": [{"type": "DisableOnRun"}]},
                     {"name": "NoVibration", "components": [{"type": "DisableOnNoVibration"}]},
                     {"name": "iOS", "components": [{"type": "DisableOniOS"}]},
                     {"name": "Master", "components": [{"type": "DisableOnMaster"}]},
                     {"name": "CleanUI", "components": [{"type": "DisableOnCleanUI"}]},
                     {"name": "Trapper", "components": [{"type": "DisableTrapper", "pauseOnAction": true}]})");
    // `hidden` lists the objects expected to be off; each object not in the list is expected to
    // stay on, so a row checks both directions.
    struct Case {
        const char* name;
        std::optional<engine::Platform::Kind> platform;
        bool canVibrate;
        std::vector<std::string> hidden;
    };
    // The Android row turns off four of the eight objects and the iPhone row three. Master,
    // CleanUI and Trapper are in no row, so they must stay active throughout.
    const Case cases[] = {
        {"desktop", std::nullopt, true, {"Run"}},
        {"android phone without a motor",
         engine::Platform::Kind::Android,
         false,
         {"Android", "Device", "Run", "NoVibration"}},
        {"iphone", engine::Platform::Kind::IOS, true, {"Device", "Run", "iOS"}},
    };
    for (const Case& c : cases) {
        // The overrides come before the load so that the switches see this row's platform from the
        // start. Loading the scene again gives fresh, active objects; otherwise those hidden by
        // the previous row would still be off.
        engine::Platform::SetOverride(c.platform);
        engine::Vibrator::SetHasVibratorOverride(c.canVibrate);
        ASSERT_TRUE(app.world().LoadSceneNow("Main"));
        Frame();
        for (const char* name : {"Android", "Device", "Run", "NoVibration", "iOS", "Master", "CleanUI", "Trapper"}) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), name) != c.hidden.end();
            EXPECT_EQ(Object(name)->activeSelf(), !hidden) << c.name << ": " << name;
        }
    }
}

} // namespace
