// The lifecycle order, scenario by scenario: each scenario drives a small world and compares the
// calls it saw with the order the frame promises.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Shared by all recorders in the file, so calls from different objects fall into one sequence.
// Fixture empties it, and entries from an earlier test do not count.
std::vector<std::string> gCalls;

class Recorder : public Component {
public:
    // Read at the moment a callback runs. A component that wakes before its label is set records
    // ".Awake" with nothing in front.
    std::string label;
    // Both hooks run after the recorder has written its own entry, so whatever a hook triggers
    // appears later in gCalls than the call that triggered it.
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override {
        gCalls.push_back(label + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { gCalls.push_back(label + ".OnEnable"); }
    void Start() override { gCalls.push_back(label + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(label + ".FixedUpdate"); }
    void Update() override {
        gCalls.push_back(label + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { gCalls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(label + ".OnDestroy"); }
};

// Same behaviour, ordered ahead of everything else.
class EarlyRecorder : public Recorder {};

struct Fixture {
    World world;
    Fixture() {
        gCalls.clear();
        TypeRegistry::Register<Recorder>("Recorder");
        // A lower order runs first, and Recorder keeps the default, so every EarlyRecorder comes
        // ahead of it wherever its object stands in the scene.
        TypeRegistry::Register<EarlyRecorder>("EarlyRecorder").Order(-100);
        world.CreateScene("Test");
    }
    // One full frame in the order the tests rely on. Pending Start calls run ahead of the first
    // phase that comes: before FixedUpdate here, and before Update in scenarios that call Update
    // alone.
    void Frame() {
        world.FixedUpdate();
        world.Update();
        world.LateUpdate();
        world.EndOfFrame();
    }
};

template <typename T = Recorder> T* Add(GameObject* obj, const std::string& label) {
    // Built under the staging holder so the label is set before anything wakes.
    auto* r = obj->AddComponent<T>();
    r->label = label;
    return r;
}

// Objects under the staging root do not wake when components are added. Their Awake waits for
// AttachRoots, which leaves time to set labels, hooks and the active flag.
GameObject* Staged(World& world, const std::string& name) {
    return GameObject::Create(name, world.StagingRoot()->transform());
}

// The whole of gCalls is compared with expected, so a surplus call fails a scenario just as a
// missing one does.
struct Scenario {
    const char* name;
    std::function<void(Fixture&)> run;
    std::vector<std::string> expected;
};

class Lifecycle : public ::testing::TestWithParam<Scenario> {};

TEST_P(Lifecycle, CallsComeInPinnedOrder) {
    Fixture f;
    GetParam().run(f);
    EXPECT_EQ(gCalls, GetParam().expected);
}

std::vector<Scenario> Scenarios() {
    return {
        {"SceneLoadWakesAllBeforeAnyStart",
         [](Fixture& f) {
             GameObject* a = Staged(f.world, "A");
             GameObject* b = Staged(f.world, "B");
             Add(a, "a");
             Add(b, "b");
             // Attaching wakes the roots in list order, with Awake and OnEnable paired per
             // component. Start waits for the frame, so both objects are awake before either
             // starts.
             f.world.AttachRoots({a, b}, f.world.ActiveScene(), nullptr, false);
             f.Frame();
         },
         {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
          "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
        {"ExecutionOrderAheadOfSceneOrder",
         [](Fixture& f) {
             GameObject* a = Staged(f.world, "A");
             GameObject* b = Staged(f.world, "B");
             Add(a, "late");
             Add<EarlyRecorder>(b, "early");
             // B is second in the list, yet its order of -100 puts it first in waking, starting
             // and updating alike.
             f.world.AttachRoots({a, b}, f.world.ActiveScene(), nullptr, false);
             f.world.Update();
         },
         {"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable", "early.Start", "late.Start", "early.Update",
          "late.Update"}},
        {"InstantiateInactiveThenActivate",
         [](Fixture& f) {
             GameObject* a = Staged(f.world, "A");
             Add(a, "a");
             // Switched off before attaching, so AttachRoots and the first Update record nothing.
             // SetActive(true) then runs Awake and OnEnable before it returns, ahead of the
             // "activated" entry, while Start waits for the next Update.
             a->SetActive(false);
             f.world.AttachRoots({a}, f.world.ActiveScene(), nullptr, false);
             gCalls.push_back("attached");
             f.world.Update();
             a->SetActive(true);
             gCalls.push_back("activated");
             f.world.Update();
         },
         {"attached", "a.Awake", "a.OnEnable", "activated", "a.Start", "a.Update"}},
        {"ActivationInsideAWakeCompletesFirst",
         [](Fixture& f) {
             GameObject* other = Staged(f.world, "Other");
             Add(other, "other");
             other->SetActive(false);
             GameObject* a = Staged(f.world, "A");
             // Other is first in the list but inactive, so it wakes from inside a's Awake. Its
             // Awake and OnEnable both finish before a gets OnEnable, and a2 on the same object
             // wakes only after that.
             Add(a, "a")->onAwake = [other](Recorder&) { other->SetActive(true); };
             Add(a, "a2");
             f.world.AttachRoots({other, a}, f.world.ActiveScene(), nullptr, false);
         },
         {"a.Awake", "other.Awake", "other.OnEnable", "a.OnEnable", "a2.Awake", "a2.OnEnable"}},
        {"DisableAndReenableComponent",
         [](Fixture& f) {
             GameObject* a = GameObject::Create("A");
             Recorder* r = Add(a, "");
             r->label = "a";
             // Drops the wake calls, which came before the label was set. The rest shows that a
             // disabled component gets no Update and that enabling it again brings OnEnable but no
             // second Start.
             gCalls.clear();
             f.world.Update();
             r->SetEnabled(false);
             f.world.Update();
             r->SetEnabled(true);
             f.world.Update();
         },
         {"a.Start", "a.Update", "a.OnDisable", "a.OnEnable", "a.Update"}},
        {"DestroyDuringUpdateIsDeferredChildrenFirst",
         [](Fixture& f) {
             GameObject* parent = Staged(f.world, "P");
             GameObject* child = GameObject::Create("C", parent->transform());
             // The parent asks for its own destruction in the middle of Update. The child still
             // gets its Update in that frame, and teardown waits for EndOfFrame, where c is
             // disabled and destroyed before p.
             Add(parent, "p")->onUpdate = [parent](Recorder&) { Destroy(parent); };
             Add(child, "c");
             f.world.AttachRoots({parent}, f.world.ActiveScene(), nullptr, false);
             gCalls.clear();
             f.world.Update();
             gCalls.push_back("end of frame");
             f.world.EndOfFrame();
         },
         {"p.Start", "c.Start", "p.Update", "c.Update", "end of frame", "c.OnDisable", "c.OnDestroy", "p.OnDisable",
          "p.OnDestroy"}},
        {"DeactivateParentDisablesSubtreeButNotInactiveChild",
         [](Fixture&) {
             GameObject* parent = GameObject::Create("P");
             GameObject* on = GameObject::Create("On", parent->transform());
             GameObject* off = GameObject::Create("Off", parent->transform());
             Add(on, "on");
             Add(off, "off");
             // Off is switched off before the record is cleared, so its own OnDisable is not
             // counted. Toggling the parent must then leave it alone, because its own flag stays
             // false when the parent comes back.
             off->SetActive(false);
             gCalls.clear();
             parent->SetActive(false);
             parent->SetActive(true);
         },
         {"on.OnDisable", "on.OnEnable"}},
        {"ObjectSwitchedOffInItsOwnWakeDefersTheRest",
         [](Fixture& f) {
             GameObject* a = Staged(f.world, "A");
             // The object goes inactive between a's Awake and its OnEnable, so neither that
             // OnEnable nor b's wake happens during attaching. On reactivation a gets only the
             // OnEnable it missed, since Awake runs once, and b gets both calls.
             Add(a, "a")->onAwake = [a](Recorder&) { a->SetActive(false); };
             Add(a, "b");
             f.world.AttachRoots({a}, f.world.ActiveScene(), nullptr, false);
             gCalls.push_back("reactivate");
             a->SetActive(true);
         },
         {"a.Awake", "reactivate", "a.OnEnable", "b.Awake", "b.OnEnable"}},
    };
}

// The scenario name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Scenarios, Lifecycle, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LifecycleRefs, RefReadsEmptyOnceTheTargetIsFreed) {
    Fixture f;
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> objRef = a;
    Ref<Recorder> compRef = Add(a, "a");
    Destroy(a);
    // A Ref tests true until the object is freed, even though IsDestroyed already answers true.
    // Code that must ignore dying objects has to ask IsDestroyed as well.
    EXPECT_TRUE(objRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(a->IsDestroyed());
    f.world.EndOfFrame();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.Get(), nullptr);
}

TEST(LifecycleFind, FindsActiveObjectsByNameAndTagOnly) {
    Fixture f;
    GameObject* a = GameObject::Create("Target");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetTag("Marked");
    // Hidden has the same tag as the visible object, so the lookups below have to pass over it to
    // return marked and a count of 1.
    hidden->SetActive(false);
    GameObject* marked = GameObject::Create("Marked", a->transform());
    marked->SetTag("Marked");
    EXPECT_EQ(GameObject::Find("Target"), a);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Marked"), marked);
    std::vector<GameObject*> all;
    GameObject::FindGameObjectsWithTag("Marked", all);
    EXPECT_EQ(all.size(), 1u);
}

TEST(LifecycleLookup, ComponentsInChildrenAndParentsHonourInactive) {
    Fixture f;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    Recorder* r = Add(child, "c");
    child->SetActive(false);
    // Inactive objects are skipped unless the argument is true, and the same child is then found.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    Add(root, "r");
    EXPECT_EQ(child->GetComponentInParent<Recorder>(true), r) << "the object itself comes first";
    std::vector<Recorder*> found;
    root->GetComponentsInChildren(found, true);
    // The two are root's own component and the one on the inactive child, so the search includes
    // the object it starts from.
    EXPECT_EQ(found.size(), 2u);
}

TEST(LifecycleTransform, ParentingKeepsOrDropsTheWorldPose) {
    Fixture f;
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* a = GameObject::Create("A");
    a->transform()->SetLocalPosition({12, 4, 0});
    // Keeping the world pose recomputes the local one: (12 - 10) / 2 = 1 and 4 / 2 = 2, with the
    // parent at x = 10 and scale 2.
    a->transform()->SetParent(parent->transform(), true);
    EXPECT_EQ(a->transform()->position(), Vector3(12, 4, 0));
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 0));
    GameObject* b = GameObject::Create("B");
    b->transform()->SetLocalPosition({1, 1, 0});
    // Dropping the world pose keeps local (1, 1, 0), so the world position becomes 10 + 1 * 2 = 12
    // and 0 + 1 * 2 = 2.
    b->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(b->transform()->position(), Vector3(12, 2, 0));
    // B is already a child of parent, so the request would make parent its own ancestor. It is
    // refused with false.
    EXPECT_FALSE(parent->transform()->SetParent(b->transform())) << "no cycles";
}

} // namespace
