// Point queries: which shapes hold a point, through which layers, and in what order they come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

struct PointQuery : ::testing::Test {
    World world;
    void SetUp() override {
        world.CreateScene("Test");
        RegisterPhysics2DTypes();
    }
    // The trigger setting is global and outlives the World, so it is put back even when a test
    // stops partway.
    void TearDown() override { Physics2D::SetQueriesHitTriggers(true); }

    // Returns the component rather than its object. The order of calls matters to a test, since it
    // sets the enable order that breaks ties in a query.
    template <typename T> T* Add(const std::string& name, Vector3 position = {}, int layer = 0) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetLocalPosition(position);
        obj->SetLayer(layer);
        return obj->AddComponent<T>();
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (const Collider2D* c : found) out.push_back(c->gameObject()->name());
        return out;
    }
    std::vector<std::string> At(Vector2 p, int mask = Physics2D::kAllLayers) {
        return Names(Physics2D::OverlapPointAll(p, mask));
    }
};

// The box is 4 x 2 after scaling and, turned, spans x 4 to 6 and y -2 to 2, so (6, 2) is its very
// corner and still counts as held. The circle's centre is at -10 + 3 x 1 = -7 and its radius is 3
// x 1 = 3. The L stands 10 up, so (1.5, 11.5) is (1.5, 1.5) in its own space, in the missing
// quarter.
TEST_F(PointQuery, ShapesFollowTheirObjectsPose) {
    // A 2 x 1 box turned a quarter turn and doubled: it stands 2 wide and 4 tall around (5, 0).
    auto* box = Add<BoxCollider2D>("box", {5, 0, 0});
    box->size = {2, 1};
    box->transform()->SetLocalEulerAngles({0, 0, 90});
    box->transform()->SetLocalScale({2, 2, 1});
    // A circle of radius 1 whose centre sits 1 right of its object, inside a parent scaled by 3.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({-10, 0, 0});
    parent->transform()->SetLocalScale({3, 3, 1});
    auto* circle = Add<CircleCollider2D>("circle");
    circle->radius = 1;
    circle->offset = {1, 0};
    // Passing false keeps the local pose, so the circle takes on its parent's place and scale.
    circle->transform()->SetParent(parent->transform(), false);
    // An L: the square 0..2 x 0..2 without its top right quarter, 10 up.
    auto* poly = Add<PolygonCollider2D>("poly", {0, 10, 0});
    poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

    struct Case {
        const char* name;
        Vector2 point;
        std::vector<std::string> expected;
    } cases[] = {
        {"inside the turned box", {5.9f, 1.9f}, {"box"}},
        {"beyond its turned width", {6.1f, 0}, {}},
        {"on its edge", {6, 2}, {"box"}},
        {"the circle's scaled centre", {-7, 0}, {"circle"}},
        {"inside its scaled radius", {-7, 2.9f}, {"circle"}},
        {"outside it", {-7, 3.1f}, {}},
        {"the L's foot", {1.5f, 10.5f}, {"poly"}},
        {"the L's notch", {1.5f, 11.5f}, {}},
        {"on the L's inner corner", {1, 11}, {"poly"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(At(c.point), c.expected);
    }
    EXPECT_NEAR(box->bounds().Size().x, 2, 1e-4f);
    EXPECT_NEAR(box->bounds().Size().y, 4, 1e-4f);
    EXPECT_NEAR(circle->bounds().center.x, -7, 1e-4f);
    EXPECT_NEAR(circle->bounds().extents.x, 3, 1e-4f);
}

// The point lies on both shapes, and a point on an edge is held elsewhere, but a box scaled to no
// width and a polygon of two points enclose no area and are left out.
TEST_F(PointQuery, DegenerateShapesHoldNothing) {
    auto* flat = Add<BoxCollider2D>("flat");
    flat->transform()->SetLocalScale({0, 1, 1});
    auto* line = Add<PolygonCollider2D>("line");
    line->points = {{-1, 0}, {1, 0}};
    EXPECT_TRUE(At({0, 0}).empty());
}

// Results are sorted by z, lowest first, and at equal z by the order of enabling. The board is
// made first yet comes fourth, behind the mask at -5 and the tiles at -1.
TEST_F(PointQuery, NearestTheCameraComesFirstThenEnableOrder) {
    // Camera side is -z. Objects made in this order, so enabled in this order.
    Add<BoxCollider2D>("board", {0, 0, 0});
    Add<BoxCollider2D>("mask", {0, 0, -5});
    Add<CircleCollider2D>("tileA", {0, 0, -1});
    Add<BoxCollider2D>("tileB", {0, 0, -1});
    Add<BoxCollider2D>("under", {0, 0, 2});
    EXPECT_EQ(At({0, 0}), (std::vector<std::string>{"mask", "tileA", "tileB", "board", "under"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject()->name(), "mask");

    // Enabling again counts as enabled last among equals.
    Collider2D* a = GameObject::Find("tileA")->GetComponent<Collider2D>();
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(At({0, 0}), (std::vector<std::string>{"mask", "tileB", "tileA", "board", "under"}));
}

// The five boxes share a place, so they come in the order made. Bit n of the mask lets layer n
// through. Layer 31 is the sign bit, so its mask is a negative int, and a check such as mask > 0
// would lose it.
TEST_F(PointQuery, LayerMaskTriggersAndActivityChooseWhatIsFound) {
    Add<BoxCollider2D>("l0", {}, 0);
    Add<BoxCollider2D>("l3", {}, 3);
    Add<BoxCollider2D>("l8", {}, 8);
    Add<BoxCollider2D>("l31", {}, 31);
    auto* trigger = Add<BoxCollider2D>("trigger", {}, 0);
    trigger->isTrigger = true;

    struct Case {
        const char* name;
        int mask;
        std::vector<std::string> expected;
    } cases[] = {
        {"all layers", Physics2D::kAllLayers, {"l0", "l3", "l8", "l31", "trigger"}},
        {"no layer", 0, {}},
        {"two layers", (1 << 3) | (1 << 8), {"l3", "l8"}},
        {"the last layer", static_cast<int>(1u << 31), {"l31"}},
        {"layer 0", 1, {"l0", "trigger"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(At({0, 0}, c.mask), c.expected);
    }

    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(At({0, 0}, 1), std::vector<std::string>{"l0"});
    Physics2D::SetQueriesHitTriggers(true);

    GameObject::Find("l3")->SetActive(false);
    GameObject::Find("l8")->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(At({0, 0}, (1 << 3) | (1 << 8)), std::vector<std::string>{});
    {
        // Queries look in the current world, which the new World becomes; when it goes at the end
        // of the block, the first is current again and still holds l0 and the trigger.
        World other;
        other.CreateScene("Other");
        EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty()); // the current world is the other one
    }
    EXPECT_EQ(At({0, 0}, 1).size(), 2u);
}

TEST_F(PointQuery, SceneFilesPlaceCollidersWithTheirTags) {
    const char* text = R"({"objects": [
        {"name": "Mask", "tag": "ClickMask", "layer": 5, "position": [0, 0, -1], "components": [
            {"type": "BoxCollider2D", "size": [4, 4], "offset": [1, 0], "isTrigger": true}]},
        {"name": "Crate", "layer": 5, "components": [
            {"type": "CircleCollider2D", "radius": 0.25},
            {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]}
    ]})";
    ASSERT_TRUE(SceneFile::LoadText(world, text, "Test.scene.json", *world.ActiveScene()));
    std::vector<Collider2D*> found;
    // The point is inside the mask's box, 0.14 from the circle's centre with its radius of 0.25,
    // and in the triangle, as 0.1 + 0.1 is below 1. The mask comes first by its z of -1.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}, 1 << 5, found), 3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_TRUE(found[0]->CompareTag("ClickMask"));
    EXPECT_EQ(found[1]->tag(), "Untagged");
    EXPECT_TRUE(found[0]->isTrigger);
    // The mask's offset moves it right: it reaches x 3 but not x -1.5.
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0}, 1 << 5), found[0]);
    // Without the offset the box would span x -2 to 2 and hold this point; with it the span is -1
    // to 3.
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 0}, 1 << 5), nullptr);
}

} // namespace
