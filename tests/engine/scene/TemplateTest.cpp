// Templates read once and built many times: every field kind, references inside one copy, poses,
// nested templates with overrides.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/TempAssets.h"

using namespace engine;

namespace {

// Gives each test a world with one empty scene, which becomes the place where copies without a
// parent are put.
struct TemplateTest : ::testing::Test {
    World world;
    TempAssets assets;
    int objectsBefore = 0;

    void SetUp() override {
        RegisterProbes();
        world.CreateScene("Test");
        world.StagingRoot(); // made on first use; counted before so the counts compare
        objectsBefore = world.ObjectCount();
    }
};

// The references run both ways, from the root to its child and from the child to the root, so
// neither build order alone could resolve them as it goes. The child is inactive, its component is
// disabled and its other reference is null, which covers the values that differ from the defaults
// or are empty.
const char* const kEveryKind = R"({
  // One root carrying a field of every kind, and a child that refers back to it.
  "object": {
    "name": "Root", "tag": "Player", "layer": 5,
    "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [10, 20]},
    "components": [{
      "type": "Probe", "flag": true, "count": 7, "speed": 2.5, "label": "hi",
      "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "area": [0, 1, 4, 5],
      "turn": [0, 0, 90], "tint": [1, 0, 0], "steps": [3, 1, 2], "mode": 2,
      "other": "Root/Child", "peer": "Root/Child"
    }],
    "children": [{
      "name": "Child", "active": false,
      "components": [{"type": "Probe", "enabled": false, "peer": "Root", "other": null}]
    }]
  }
})";

// Parses the text once and builds two copies. The first is compared field by field with the file,
// and the second is there to show that references do not cross between copies.
TEST_F(TemplateTest, EveryFieldKindAndReferenceSurvivesTheRoundTrip) {
    LogCapture log;
    std::shared_ptr<const Template> t = Template::Parse(kEveryKind, "every.template.json");
    ASSERT_TRUE(t) << (log.entries.empty() ? "" : log.entries[0].text);
    // Parse builds the template once to check it, so the count must be back where it started
    // before the first real copy is made.
    EXPECT_EQ(world.ObjectCount(), objectsBefore) << "the check build leaves nothing behind";

    GameObject* a = Instantiate(*t);
    GameObject* b = Instantiate(*t);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Without a parent, both copies become roots of the active scene.
    EXPECT_EQ(world.ActiveScene()->roots().size(), 2u);

    EXPECT_EQ(a->name(), "Root");
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->layer(), 5);
    Transform* t0 = a->transform();
    EXPECT_EQ(t0->localPosition(), Vector3(1, 2, 3));
    // The file gives rotations as three angles in degrees, which are stored as a quaternion. The
    // turn field below is read the same way.
    EXPECT_EQ(t0->localRotation(), Quaternion::Euler({0, 90, 0}));
    EXPECT_EQ(t0->localScale(), Vector3(2, 2, 2));
    // The transform has a rectangle here because the file lists a "rect" for the object.
    ASSERT_NE(t0->rect(), nullptr);
    EXPECT_EQ(t0->rect()->anchorMax, Vector2(1, 1));
    EXPECT_EQ(t0->rect()->sizeDelta, Vector2(10, 20));
    EXPECT_EQ(t0->rect()->pivot, Vector2(0.5f, 0.5f)) << "unlisted rectangle values keep their defaults";

    auto* p = a->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->v2, Vector2(1, 2));
    EXPECT_EQ(p->v3, Vector3(1, 2, 3));
    EXPECT_EQ(p->v4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(p->area, Rect(0, 1, 4, 5));
    EXPECT_EQ(p->turn, Quaternion::Euler({0, 0, 90}));
    // The file gives only three numbers for the tint, and the missing alpha becomes 1.
    EXPECT_EQ(p->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(p->steps, (std::vector<int>{3, 1, 2}));
    // The file stores the mode as the number 2, which is the third value of the enum.
    EXPECT_EQ(p->mode, eProbeMode::EPM_STOP);
    EXPECT_EQ(p->countAtAwake, 7) << "fields are in place before the wake";
    EXPECT_TRUE(p->peerAtAwake) << "references too";

    // References point inside their own copy.
    GameObject* childA = a->transform()->GetChild(0)->gameObject();
    GameObject* childB = b->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(p->other.Get(), childA);
    EXPECT_EQ(p->peer.Get(), childA->GetComponent<Probe>());
    // Both roots are named "Root", so a lookup by name across the scene could have found the first
    // copy. The child must point at the root it was built with.
    EXPECT_EQ(childB->GetComponent<Probe>()->peer.Get(), b->GetComponent<Probe>());

    EXPECT_FALSE(childA->activeSelf());
    auto* childProbe = childA->GetComponent<Probe>();
    EXPECT_FALSE(childProbe->enabled());
    // -1 is the value the field starts with, so Awake has not run on the child.
    EXPECT_EQ(childProbe->countAtAwake, -1) << "an inactive object wakes only when first activated";
    EXPECT_FALSE(childProbe->other);
}

// The same template, with its position at x = 1, is placed twice under a parent at x = 10. Read as
// local, it ends at 10 + 1 = 11; with the last argument true, it stays at 1 in the world.
TEST_F(TemplateTest, ParentAndWorldPoseDecideWhereTheCopyStands) {
    auto t = Template::Parse(R"({"object": {"name": "Dot", "position": [1, 0, 0]}})", "dot.template.json");
    ASSERT_TRUE(t);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});

    GameObject* local = Instantiate(*t, parent->transform());
    GameObject* world_ = Instantiate(*t, parent->transform(), true);
    ASSERT_TRUE(local && world_);
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    EXPECT_EQ(local->transform()->position(), Vector3(11, 0, 0)) << "the pose is local to the parent";
    EXPECT_EQ(world_->transform()->position(), Vector3(1, 0, 0)) << "the pose is kept in the world";
    EXPECT_TRUE(local->activeInHierarchy());
}

// Places one button template twice in a menu. The first copy is renamed, moved, overridden and
// extended, the second only renamed, so a change that leaked into the shared template would show
// in Quit.
TEST_F(TemplateTest, NestedTemplatesBuildInPlaceWithOverridesAndReferencesIntoThem) {
    // The label refers to its root as "Button", although neither copy keeps that name in the menu.
    assets.Write("templates/ui/Button.template.json", R"({
      "object": {
        "name": "Button", "components": [{"type": "Probe", "label": "button"}],
        "children": [{"name": "Label", "components": [{"type": "Probe", "label": "text", "peer": "Button"}]}]
      }
    })");
    // Two kinds of path appear here. An override's path starts below the nested root, so it is
    // just "Label", while a reference starts at the outer root and uses the new names, as in
    // "Menu/Play/Label".
    auto t = Template::Parse(R"({
      "object": {
        "name": "Menu",
        "children": [
          {"template": "ui/Button", "name": "Play", "position": [0, 1, 0],
           "overrides": [{"path": "Label", "type": "Probe", "label": "Play"}],
           "components": [{"type": "Marker"}]},
          {"template": "ui/Button", "name": "Quit"},
          {"name": "Cursor", "components": [{"type": "Probe", "other": "Menu/Play/Label", "peer": "Menu/Quit"}]}
        ]
      }
    })",
                             "menu.template.json");
    ASSERT_TRUE(t);
    GameObject* menu = Instantiate(*t);
    ASSERT_NE(menu, nullptr);
    Transform* m = menu->transform();
    GameObject* play = m->Find("Play")->gameObject();
    GameObject* quit = m->Find("Quit")->gameObject();
    GameObject* playLabel = m->Find("Play/Label")->gameObject();
    GameObject* cursor = m->Find("Cursor")->gameObject();

    EXPECT_EQ(play->transform()->localPosition(), Vector3(0, 1, 0));
    // The override names the child, so the label of the root's own Probe is unchanged.
    EXPECT_EQ(play->GetComponent<Probe>()->label, "button") << "an override reaches only its own object";
    EXPECT_EQ(playLabel->GetComponent<Probe>()->label, "Play");
    // The second copy keeps the text from the file.
    EXPECT_EQ(m->Find("Quit/Label")->gameObject()->GetComponent<Probe>()->label, "text");
    EXPECT_NE(play->GetComponent<Marker>(), nullptr) << "an instance may add components";
    EXPECT_EQ(playLabel->GetComponent<Probe>()->peer.Get(), play->GetComponent<Probe>())
        << "the nested file's own paths start at its own root";
    // A reference from the outer file can reach an object inside a nested copy, and the one below
    // reaches a component on a nested root.
    EXPECT_EQ(cursor->GetComponent<Probe>()->other.Get(), playLabel);
    EXPECT_EQ(cursor->GetComponent<Probe>()->peer.Get(), quit->GetComponent<Probe>());
}

// The name "Spark" becomes templates/Spark.template.json, and Source returns that path relative to
// the assets folder.
TEST_F(TemplateTest, LoadFindsTemplatesByNameUnderTheAssetsFolder) {
    assets.Write("templates/Spark.template.json", R"({"object": {"name": "Spark"}})");
    auto t = Template::Load("Spark");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Source(), "templates/Spark.template.json");
    EXPECT_EQ(Instantiate(*t)->name(), "Spark");

    LogCapture log;
    // A name that steps out of the folder gives a null result and a log entry that speaks of the
    // name itself.
    EXPECT_FALSE(Template::Load("../Spark"));
    EXPECT_TRUE(log.Contains("refused asset name"));
}

} // namespace
