// Reading controller and clip files: what a good file gives, and the "file:line: reason" of each way a
// file can be wrong.
#include "AnimFixture.h"
#include "tests/support/TempAssets.h"

using namespace engine;
using namespace animtest;

namespace {

// One refused file. The name becomes part of the test's name through kCaseName, so it must be
// unique in the table and made of characters gtest accepts there. The text is a std::string
// because two cases build theirs at run time.
struct BadFile {
    const char* name;
    std::string text;
    const char* message; // what the log must contain
};

// A controller whose one clip has a track of `property` with one key more than a curve may have.
std::string TrackWithTooManyKeys(const char* property, const char* values, const char* key) {
    std::string keys;
    // The bound is inclusive on purpose: with kMaxKeys at 10000 the loop runs for i = 0 to 10000
    // and writes 10001 keys, the smallest count that is refused.
    for (std::size_t i = 0; i <= AnimationCurve::kMaxKeys; ++i) keys += std::string(i ? ", " : "") + key;
    return "{\"states\": [{\"name\": \"A\", \"clip\": {\"tracks\": [{\"property\": \"" + std::string(property) +
           "\",\n  \"" + values + "\": [" + keys + "]}]}}]}";
}

class RefusedController : public ::testing::TestWithParam<BadFile> {
protected:
    // Event methods are looked up among the registered component types while a clip is parsed.
    // Without this, the ArgumentNoMethodTakes case would fail as an unknown method, since "Count"
    // would not be found at all.
    void SetUp() override { RegisterTestTypes(); }
};

TEST_P(RefusedController, IsRefusedWithFileAndLine) {
    // The capture has to exist before Parse runs, because the reason for a refusal reaches the
    // test only through the log; Parse itself just returns an empty pointer.
    LogCapture log;
    EXPECT_FALSE(AnimatorController::Parse(GetParam().text, "bad.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message))
        << (log.entries.empty() ? std::string("nothing logged") : log.entries.back().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedController,
    ::testing::Values(
        BadFile{"Syntax", "{\n  \"states\": [\n    {\"name\": \"A\",}\n  ]\n}", "bad.json:3:"},
        BadFile{"NoStates", "{\n  \"states\": []\n}", "bad.json:2: a controller needs at least one state"},
        BadFile{"Misspelt", "{\n  \"states\": [{\"name\": \"A\"}],\n  \"trasitions\": []\n}",
                "bad.json:3: unknown member \"trasitions\" in a controller"},
        BadFile{"SecondState", "{\"states\": [\n  {\"name\": \"A\"},\n  {\"name\": \"A\"}\n]}",
                "bad.json:3: a second state named \"A\""},
        BadFile{"SecondParameter",
                "{\"parameters\": [\n  {\"name\": \"P\", \"type\": \"bool\"},\n  {\"name\": \"P\", \"type\": "
                "\"trigger\"}\n], \"states\": [{\"name\": \"A\"}]}",
                "bad.json:3: a second parameter named \"P\""},
        BadFile{"ParameterType", "{\"parameters\": [\n  {\"name\": \"P\", \"type\": \"float\"}\n], \"states\": []}",
                "bad.json:2: parameter type \"float\""},
        BadFile{"MissingDefault", "{\"states\": [{\"name\": \"A\"}],\n \"default\": \"B\"}",
                "bad.json:2: the default state \"B\" is not a state"},
        BadFile{"TransitionToNowhere",
                "{\"states\": [{\"name\": \"A\"}], \"transitions\": [\n  {\"from\": \"A\", \"to\": \"B\", "
                "\"exitTime\": 1}\n]}",
                "bad.json:2: \"B\" is not a state"},
        BadFile{"ConditionOnMissingParameter",
                "{\"states\": [{\"name\": \"A\"}], \"transitions\": [{\"from\": \"*\", \"to\": \"A\",\n "
                "\"conditions\": [\n  {\"trigger\": \"Show\"}\n]}]}",
                "bad.json:3: \"Show\" is not a trigger parameter"},
        BadFile{"TriggerConditionOnABool",
                "{\"parameters\": [{\"name\": \"On\", \"type\": \"bool\"}], \"states\": [{\"name\": \"A\"}],\n"
                "\"transitions\": [{\"from\": \"A\", \"to\": \"A\", \"conditions\": [{\"trigger\": \"On\"}]}]}",
                "bad.json:2: \"On\" is not a trigger parameter"},
        BadFile{"TransitionThatWouldAlwaysFire",
                "{\"states\": [{\"name\": \"A\"}], \"transitions\": [\n  {\"from\": \"A\", \"to\": \"A\"}\n]}",
                "bad.json:2: a transition needs conditions or an exit time"},
        BadFile{"NegativeSpeed", "{\"states\": [\n  {\"name\": \"A\", \"speed\": -1}\n]}",
                "bad.json:2: a state speed below 0"},
        BadFile{"TrackProperty",
                "{\"states\": [{\"name\": \"A\", \"clip\": {\"tracks\": [\n  {\"property\": \"colour\", \"curve\": "
                "[[0, 1]]}\n]}}]}",
                "bad.json:2: unknown track property \"colour\""},
        BadFile{"CurveKey",
                "{\"states\": [{\"name\": \"A\", \"clip\": {\"tracks\": [{\"property\": \"alpha\",\n  \"curve\": "
                "[[0]]}]}}]}",
                "bad.json:2: key 0: a key needs [time, value]"},
        BadFile{"CurveWithTooManyKeys", TrackWithTooManyKeys("alpha", "curve", "[0, 1]"),
                "bad.json:2: a curve has 10001 keys, more than 10000"},
        BadFile{"SteppedTrackWithTooManyKeys", TrackWithTooManyKeys("active", "keys", "[0, true]"),
                "bad.json:2: a track has 10001 keys, more than 10000"},
        BadFile{"ActiveKey",
                "{\"states\": [{\"name\": \"A\", \"clip\": {\"tracks\": [{\"property\": \"active\",\n  \"keys\": "
                "[[0, 1]]}]}}]}",
                "bad.json:2: key 0 must be [time, true or false]"},
        BadFile{
            "MissingMethod",
            "{\"states\": [{\"name\": \"A\", \"clip\": {\"events\": [\n  {\"time\": 0, \"method\": \"Pong\"}\n]}}]}",
            "bad.json:2: no component type has a method \"Pong\""},
        BadFile{"ArgumentNoMethodTakes",
                "{\"states\": [{\"name\": \"A\", \"clip\": {\"events\": [\n  {\"time\": 0, \"method\": \"Count\", "
                "\"arg\": \"x\"}\n]}}]}",
                "bad.json:2: no method \"Count\" takes a text argument"},
        BadFile{"EventPastTheEnd",
                "{\"states\": [{\"name\": \"A\", \"clip\": {\"length\": 1, \"events\": [\n  {\"time\": 2, "
                "\"method\": \"Ping\"}\n]}}]}",
                "bad.json:2: an event at 2.000000 s lies past the clip's end"},
        BadFile{"ClipAssetMissing", "{\"states\": [\n  {\"name\": \"A\", \"clip\": \"anim/none.json\"}\n]}",
                "bad.json:2: the clip \"anim/none.json\" could not be read"}),
    kCaseName);

TEST(AnimationAssets, AnEventWithAWholeNumberFeedsAFloatMethod) {
    RegisterTestTypes();
    // The argument is written as 2, not 2.0. Its kind follows from the parameter of the registered
    // method, here Amount(float), so the types must be registered before the clip is parsed.
    auto clip = AnimationClip::Parse(R"({"events": [{"time": 0.5, "method": "Amount", "arg": 2}]})", "c.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Events()[0].arg.kind, ArgKind::Float);
    EXPECT_EQ(clip->Events()[0].arg.floatValue, 2.0f);
    EXPECT_EQ(clip->Length(), 0.5f); // without a length it ends at its last event or key
}

TEST(AnimationAssets, NamedAssetsAreReadOnceAndShared) {
    RegisterTestTypes();
    TempAssets assets;
    assets.Write("anim/blink.json", R"({"length": 0.5, "loop": true,
        "tracks": [{"property": "active", "keys": [[0, true], [0.25, false]]}]})");
    assets.Write("anim/button.json", R"(// a button
{
  "parameters": [{"name": "On", "type": "bool", "default": true}],
  "states": [{"name": "Idle"}, {"name": "Blink", "clip": "anim/blink.json", "speed": 2}],
  "transitions": [{"from": "Idle", "to": "Blink", "conditions": [{"bool": "On"}]}]
})");
    assets.Write("anim/broken.json", "{\"states\": [{\"name\": \"A\", \"clip\": \"anim/badclip.json\"}]}");
    assets.Write("anim/badclip.json", "{\n \"length\": -1\n}");
    // The cache outlives a single test, so it is emptied here to make the loads below read the
    // files just written, and again at the end so that no later test is handed these controllers.
    AnimatorController::ClearCache();

    auto first = AnimatorController::Load("anim/button.json");
    ASSERT_TRUE(first);
    // Comparing the shared pointers checks for the very same object, not for an equal copy.
    EXPECT_EQ(first, AnimatorController::Load("anim/button.json"));
    const AnimatorState& blink = first->States()[1];
    // The clip named inside the controller and the one loaded directly by the same path are one
    // object too, so clips are shared across both ways of reaching them.
    EXPECT_EQ(blink.clip, AnimationClip::Load("anim/blink.json"));
    EXPECT_TRUE(blink.clip->Loops());
    EXPECT_EQ(blink.speed, 2.0f);
    EXPECT_TRUE(first->Parameters()[0].defaultValue);

    // Started only after the good loads, so the count below covers the broken controller alone.
    LogCapture log;
    EXPECT_FALSE(AnimatorController::Load("anim/broken.json"));
    EXPECT_FALSE(AnimatorController::Load("anim/broken.json"));
    EXPECT_TRUE(log.Contains("anim/badclip.json:2: a clip length below 0"));
    EXPECT_TRUE(log.Contains("anim/broken.json:1: the clip \"anim/badclip.json\" could not be read"));
    // The first load logs two errors, one from the clip and one from the controller that names it.
    // The second load must add none, though it still returns nothing; reading either file again
    // would push the count past 2.
    EXPECT_EQ(log.Count(LogLevel::Error), 2); // a refused file is not read again
    AnimatorController::ClearCache();
}

class LoadedAnimator : public AnimFixture {};

TEST_F(LoadedAnimator, TheControllerFieldIsLoadedWhenTheAnimatorWakes) {
    TempAssets assets;
    assets.Write("anim/c.json", R"({"parameters": [{"name": "On", "type": "bool", "default": true}],
        "states": [{"name": "Idle"}, {"name": "Lit"}],
        "transitions": [{"from": "Idle", "to": "Lit", "conditions": [{"bool": "On"}]}]})");
    // Clears out whatever an earlier test may have loaded, so that waking the animator has to read
    // the file written above.
    AnimatorController::ClearCache();
    // Built inactive, fields set, then woken: the order a scene load uses.
    auto* obj = GameObject::Create("Lamp", world.StagingRoot()->transform());
    const TypeInfo* type = TypeRegistry::Find("Animator");
    // Both members must be registered as fields under these names, as a scene load can only set
    // what the type lists.
    ASSERT_TRUE(type && type->FindField("controller") && type->FindField("keepStateOnDisable"));
    // AddComponent by type gives back the base class; the cast is right because the type was found
    // under the name "Animator".
    auto* a = static_cast<Animator*>(obj->AddComponent(*type));
    // Only the path is stored at this point. It must be set before the object leaves the staging
    // root, because the wake is when the file gets loaded.
    a->controller = "anim/c.json";
    a->updateMode = Animator::UpdateMode::Unscaled;
    // Leaving the inactive staging root makes the object active and wakes the animator within this
    // call, which is why the controller can be checked before any frame has run.
    obj->transform()->SetParent(nullptr);
    ASSERT_TRUE(a->Controller());
    EXPECT_TRUE(a->HasParameter("On"));
    // One frame is enough: "On" defaults to true and the transition has no exit time, so Idle
    // gives way to Lit on the first advance without any parameter being set.
    Frame();
    EXPECT_EQ(a->CurrentStateName(), "Lit");
    AnimatorController::ClearCache();
}

} // namespace
