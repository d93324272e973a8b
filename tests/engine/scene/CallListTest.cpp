// Call lists bound in data and methods called by name: arguments of every kind, order, listeners,
// targets destroyed at run time.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/CallMethod.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/Probe.h"

using namespace engine;

namespace {

// The targets are paths that start with the root's own name. In file order, A is given Add, Pick,
// Toggle and Fire, while B is given Say and Scale on its Probe and Fire on its Marker. The tests
// compare exact call logs, so moving or adding an entry here changes what they expect.
const char* const kPanel = R"({
  "object": {
    "name": "Panel",
    "components": [{"type": "Probe", "onFire": [
      {"target": "Panel/A", "type": "Probe", "method": "Add", "arg": 3},
      {"target": "Panel/B", "type": "Probe", "method": "Say", "arg": "hello"},
      {"target": "Panel/A", "type": "Probe", "method": "Pick", "arg": "Panel/B"},
      {"target": "Panel/B", "type": "Probe", "method": "Scale", "arg": 1.5},
      {"target": "Panel/A", "type": "Probe", "method": "Toggle", "arg": true},
      {"target": "Panel/B", "type": "Marker", "method": "Fire"},
      {"target": "Panel/A", "type": "Probe", "method": "Fire"}
    ]}],
    "children": [
      {"name": "A", "components": [{"type": "Probe"}]},
      {"name": "B", "components": [{"type": "Probe"}, {"type": "Marker"}]}
    ]
  }
})";

// Builds the panel afresh for each test, so call logs and listeners do not carry over from one
// test to the next.
struct CallListTest : ::testing::Test {
    World world;
    GameObject* panel = nullptr;
    Probe* a = nullptr;
    Probe* b = nullptr;

    // The setup is here and not in a constructor because ASSERT_TRUE returns from the function it
    // stands in, and after a fatal failure here gtest skips the test body, which would otherwise
    // use null pointers.
    void SetUp() override {
        // Must come before Parse, which checks type, field and method names against the registry.
        RegisterProbes();
        world.CreateScene("Test");
        auto t = Template::Parse(kPanel, "panel.template.json");
        ASSERT_TRUE(t);
        panel = Instantiate(*t);
        // Find starts below the panel, so the path is "A" here, where the file's own references
        // say "Panel/A".
        a = panel->transform()->Find("A")->gameObject()->GetComponent<Probe>();
        b = panel->transform()->Find("B")->gameObject()->GetComponent<Probe>();
    }
    // Returns a reference, so listeners added through it stay on the root Probe's own list.
    CallList& List() { return panel->GetComponent<Probe>()->onFire; }
};

TEST_F(CallListTest, InvokesBoundCallsInOrderThenListeners) {
    std::vector<std::string> order;
    // The size is read while the listener runs. A count of 4 (Add, Pick, Toggle, Fire) shows that
    // the bound calls had finished before the first listener started.
    List().AddListener([&] { order.push_back("first listener, A has " + std::to_string(a->calls.size())); });
    int second = List().AddListener([&] { order.push_back("second listener"); });
    List().Invoke();
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Add 3", "Pick B", "Toggle on", "Fire"}));
    // std::to_string prints a float with six decimals, so 1.5 is logged as 1.500000.
    EXPECT_EQ(b->calls, (std::vector<std::string>{"Say hello", "Scale 1.500000"}));
    // B carries a Probe and a Marker that both have a Fire method. The log of B's Probe above has
    // no "Fire", so only the Marker ran.
    EXPECT_EQ(b->GetComponent<Marker>()->fired, 1) << "the call names the type whose method runs";
    EXPECT_EQ(order, (std::vector<std::string>{"first listener, A has 4", "second listener"}));

    // AddListener returned the id that removes this one listener. The first one stays, so the next
    // raise adds a single line.
    List().RemoveListener(second);
    order.clear();
    List().Invoke();
    EXPECT_EQ(order.size(), 1u);
}

// Covers both stages of a destruction: after Destroy but before the end of the frame, and after
// EndOfFrame has carried it out. From then on b no longer points at a live component, so only a is
// read.
TEST_F(CallListTest, SkipsTargetsDestroyedAtRunTime) {
    Destroy(b->gameObject());
    LogCapture log;
    List().Invoke();
    EXPECT_EQ(a->calls.size(), 4u) << "a target waiting for destruction is skipped already";
    world.EndOfFrame();
    a->calls.clear();
    List().Invoke();
    // The Pick call itself still runs, because its target A is alive. Only its argument B is gone,
    // and Probe::Pick writes a null object as "none".
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Add 3", "Pick none", "Toggle on", "Fire"}))
        << "an object argument that is gone arrives as none";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Add takes an int and is accepted, Say takes text and refuses the int, and Jump is not declared.
// Each refusal logs one error and leaves the list unchanged, so raising it runs Add alone.
TEST_F(CallListTest, CodeBindsCallsCheckedAgainstTheDeclaration) {
    CallList list;
    LogCapture log;
    MethodArg seven;
    seven.kind = ArgKind::Int;
    seven.intValue = 7;
    EXPECT_TRUE(list.AddCall(a->gameObject(), *TypeRegistry::Find("Probe"), "Add", seven));
    EXPECT_FALSE(list.AddCall(a->gameObject(), *TypeRegistry::Find("Probe"), "Say", seven));
    EXPECT_FALSE(list.AddCall(a->gameObject(), *TypeRegistry::Find("Probe"), "Jump"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    list.Invoke();
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Add 7"}));
}

// A slider's change raises its list with the new value: the calls marked dynamic take it, the others keep
// their own argument.
TEST_F(CallListTest, DynamicCallsTakeTheValueTheListIsRaisedWith) {
    auto t = Template::Parse(R"({"object": {"name": "S", "components": [{"type": "Probe", "onFire": [
      {"target": "S", "type": "Probe", "method": "Scale", "dynamic": true},
      {"target": "S", "type": "Probe", "method": "Scale", "arg": 2}
    ]}]}})",
                             "dynamic.template.json");
    ASSERT_TRUE(t);
    Probe* probe = Instantiate(*t)->GetComponent<Probe>();
    // Raised with 7, the dynamic call gets 7 and the fixed one keeps its 2. Raised without a
    // value, the dynamic call gets 0 and the fixed one still gets 2.
    probe->onFire.Invoke(7.0f);
    probe->onFire.Invoke();
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"Scale 7.000000", "Scale 2.000000", "Scale 0.000000", "Scale 2.000000"}));
}

TEST_F(CallListTest, ADynamicCallNeedsANumberMethodAndNoArgument) {
    struct Case {
        const char* call;
        const char* why;
    };
    const Case cases[] = {
        {R"({"target": "S", "type": "Probe", "method": "Say", "dynamic": true})", "cannot take the list's value"},
        {R"({"target": "S", "type": "Probe", "method": "Scale", "dynamic": true, "arg": 1})", "not \"arg\""},
        {R"({"target": "S", "type": "Probe", "method": "Scale", "dynamic": 1})", "takes true or false"},
    };
    // A new capture for each case keeps an earlier case's message from satisfying a later check.
    for (const Case& c : cases) {
        LogCapture log;
        // The surrounding object is valid and named S, so the target resolves and the call under
        // test is the only thing to refuse.
        const std::string text =
            std::string(R"({"object": {"name": "S", "components": [{"type": "Probe", "onFire": [)") + c.call + "]}]}}";
        EXPECT_FALSE(Template::Parse(text, "dynamic.template.json")) << c.call;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.why)) << c.call;
    }
}

TEST_F(CallListTest, CallMethodReachesEveryComponentThatDeclaresTheName) {
    GameObject* objB = b->gameObject();
    // One call by name runs Fire on the Probe and on the Marker of the same object.
    EXPECT_TRUE(CallMethod(*objB, "Fire"));
    EXPECT_EQ(b->calls, (std::vector<std::string>{"Fire"}));
    EXPECT_EQ(objB->GetComponent<Marker>()->fired, 1);

    EXPECT_FALSE(CallMethod(*objB, "Jump"));

    MethodArg text;
    text.kind = ArgKind::String;
    text.stringValue = "x";
    LogCapture log;
    EXPECT_TRUE(CallMethod(*objB, "Fire", text)) << "a method without an argument ignores the event's";
    // Add is found here, unlike Jump above, but its int parameter does not fit the text, so the
    // call returns false and logs why.
    EXPECT_FALSE(CallMethod(*objB, "Add", text));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "takes an int argument and was given a text argument"));
    EXPECT_TRUE(CallMethod(*objB, "Say", text));
    // Only the last entry is compared, because the two Fire calls that ran are already in the log.
    EXPECT_EQ(b->calls.back(), "Say x");
}

} // namespace
