// The further helpers: angles, estimates, boxes, random choice, searches and scene questions.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/NetworkReachability.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIRect.h"

namespace {

// Compares the current clamp with the old one on the same inputs. The current one may answer
// outside min to max, because it clamps to the nearest copy of the range, a whole number of turns
// away, instead of reducing the value first.
TEST(GlobalAngleTest, AngleClampKeepsTheValuesOwnTurns) {
    struct Case {
        float value, min, max, clamped, clampedOld;
    };
    // For 300 in 0 to 90, the upper bound is 210 away but the lower bound one turn on, 360, only
    // 60 away, so 360 wins. The old form moves the value further out by its overshoot: -100 is 55
    // below -45 and becomes -155.
    const Case cases[] = {
        {200, 0, 90, 90, 310},  // beyond the upper bound: lowered (the old form adds the excess)
        {300, 0, 90, 360, 240}, // nearer the lower bound one turn on: raised to 360, not brought to 0
        {45, 0, 90, 45, 45},    // inside: unchanged
        {-100, -45, 45, -45, -155}, {405, 0, 90, 405, 405}, // inside one turn on: keeps its turn
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Global::AngleClamp(c.value, c.min, c.max), c.clamped) << c.value;
        EXPECT_FLOAT_EQ(Global::AngleClampOld(c.value, c.min, c.max), c.clampedOld) << c.value;
    }
}

// The estimate is the longer side plus 0.41421357 times the shorter, with no square root. It is
// exact on the axes and the diagonals and worst halfway between them, at 22.5 degrees, where it
// reads about 1.0824 times the true length; hence the 1.083 limit.
TEST(GlobalAngleTest, MagnitudeEstimateStaysWithinEightPercentAbove) {
    for (int deg = 0; deg < 360; deg += 7) {
        const engine::Vector2 v = Global::FromAbsoluteAngle(static_cast<float>(deg)) * 3.0f;
        const float estimate = Global::Magnitude(v);
        // The small slack covers float rounding at angles where the estimate equals the true
        // length.
        EXPECT_GE(estimate, 3.0f - 1e-4f) << deg;
        EXPECT_LE(estimate, 3.0f * 1.083f) << deg;
        EXPECT_FLOAT_EQ(Global::LengthOfVector(v.x, v.y), estimate);
    }
    // Signs are dropped before the sides are compared: -4 counts as 4, giving about 4.83 against a
    // true length of about 4.47.
    EXPECT_FLOAT_EQ(Global::Magnitude(-4.0f, 2.0f), 4.0f + 0.41421357f * 2.0f);
    // Clockwise from A with y up is positive.
    EXPECT_GT(Global::AngleDir({0, 1}, {1, 0}), 0.0f);
    EXPECT_LT(Global::AngleDir({1, 0}, {0, 1}), 0.0f);
}

TEST(GlobalAngleTest, UnRotateTurnsAPointBackAboutTheMiddle) {
    const engine::Quaternion quarter = engine::Quaternion::AngleAxis(90, {0, 0, 1});
    // Relative to the middle (1, 1) the point lies at (0, 1). Undoing a counter-clockwise quarter
    // turn moves it to (1, 0), and adding the middle back gives (2, 1).
    const engine::Vector3 turned = Global::UnRotate({1, 2, 0}, {1, 1, 0}, quarter);
    EXPECT_NEAR(turned.x, 2.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-5f);
}

TEST(GlobalBoundsTest, ClampBoundKeepsTheOverlapAndGoesNegativeWithout) {
    engine::Bounds src, clamp;
    src.SetMinMax({0, 0, 3}, {10, 4, 7});
    clamp.SetMinMax({5, -1, 0}, {20, 2, 1});
    // The first argument is changed in place: x 0..10 against 5..20 leaves 5..10, and y 0..4
    // against -1..2 leaves 0..2.
    Global::ClampBound(src, clamp);
    EXPECT_FLOAT_EQ(src.Min().x, 5.0f);
    EXPECT_FLOAT_EQ(src.Max().x, 10.0f);
    EXPECT_FLOAT_EQ(src.Max().y, 2.0f);
    EXPECT_FLOAT_EQ(src.Min().z, 3.0f); // z untouched
    EXPECT_FLOAT_EQ(src.Max().z, 7.0f);

    engine::Bounds apart, other;
    apart.SetMinMax({0, 0, 0}, {1, 1, 0});
    other.SetMinMax({3, 0, 0}, {4, 1, 0});
    // With no overlap the low x edge becomes 3 and the high edge 1. The box is left inverted, not
    // emptied, so a caller has to look for a negative extent.
    Global::ClampBound(apart, other);
    EXPECT_LT(apart.extents.x, 0.0f);
}

// The whole-number chance behaves like a draw from 0 to 99 that hits when it is at or below the
// argument. So 99 is already certain, 0 still hits now and then, and only a negative value rules a
// hit out.
TEST(GlobalRandomTest, RandomPercentageAtTheEdges) {
    engine::Random::InitState(7);
    int zeroHits = 0;
    for (int i = 0; i < 10000; ++i) {
        zeroHits += Global::RandomPercentage(0) ? 1 : 0;
        EXPECT_FALSE(Global::RandomPercentage(-1));
        EXPECT_TRUE(Global::RandomPercentage(100));
        EXPECT_TRUE(Global::RandomPercentage(99));
        EXPECT_TRUE(Global::RandomPercentage(100.0f));
    }
    // With 10000 draws about 100 hits are expected, with a spread of about 10, so both limits are
    // far from chance failures; the fixed seed also makes the run repeatable.
    EXPECT_GT(zeroHits, 50); // about once in a hundred
    EXPECT_LT(zeroHits, 200);
}

TEST(GlobalRandomTest, RandomVectorAndEnumRangeDrawInOrderWithinTheirRange) {
    enum class eKind : int {
        // Starting at 3 makes an answer that forgets to add the first value show up as out of
        // range.
        EK_A = 3,
        EK_B,
        EK_C,
        EK_D
    };
    engine::Random::InitState(11);
    const engine::Vector3 v = Global::RandomVector(2.0f);
    // Seeding again replays the same numbers, so the three checks below also fix the order of the
    // draws: x, then y, then z.
    engine::Random::InitState(11);
    EXPECT_FLOAT_EQ(v.x, engine::Random::Range(-2.0f, 2.0f));
    EXPECT_FLOAT_EQ(v.y, engine::Random::Range(-2.0f, 2.0f));
    EXPECT_FLOAT_EQ(v.z, engine::Random::Range(-2.0f, 2.0f));
    for (int i = 0; i < 200; ++i) {
        // The second argument is a count, not a last value: two kinds from EK_B are 4 and 5, so
        // EK_D is never drawn.
        const int k = static_cast<int>(Global::GetRandomEnumRange(eKind::EK_B, 2));
        EXPECT_TRUE(k == 4 || k == 5) << k;
    }
}

TEST(GlobalRandomTest, ListSelectStepsRoundAndRefusesAnEmptyArray) {
    const std::vector<int> set = {10, 20, 30};
    struct Case {
        int idx, newIdx, element;
    };
    // The index is stepped by one first and wrapped afterwards: 2 becomes 3 and then 0, while -5
    // becomes -4 and then 2. INT_MAX expects 2 because 2147483648 leaves 2 when divided by 3; a
    // step that wrapped round to INT_MIN would end at a different element.
    const Case cases[] = {{-1, 0, 10}, {0, 1, 20}, {2, 0, 10}, {-2, 2, 30}, {-5, 2, 30}, {INT_MAX, 2, 30}};
    for (const Case& c : cases) {
        int idx = c.idx;
        EXPECT_EQ(Global::ListSelect(idx, set), c.element) << c.idx;
        EXPECT_EQ(idx, c.newIdx) << c.idx;
    }
    engine::LogCapture log;
    int idx = 1;
    // An empty array has no element to give, so the answer is a default value, the index keeps its
    // 1 and an error is logged.
    EXPECT_EQ(Global::ListSelect(idx, std::vector<int>{}), 0);
    EXPECT_EQ(idx, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ListSelect"));
}

// GoogleTest builds a new fixture for every test, so each one starts with its own world.
class GlobalSceneTest : public ::testing::Test {
protected:
    engine::World world;
};

// The name search visits a parent before its children, while the component search lists children
// before their parent; callers that depend on the order must not swap the two.
TEST_F(GlobalSceneTest, SearchesWalkTheHierarchyInTheirOwnOrders) {
    world.SetActiveScene(world.CreateScene("S"));
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* a = engine::GameObject::Create("A", root->transform());
    // Two objects share the name at different depths. A search level by level would meet the one
    // directly under the root first, so the result tells the two kinds of search apart.
    engine::GameObject* a1 = engine::GameObject::Create("Twin", a->transform());
    engine::GameObject* b = engine::GameObject::Create("Twin", root->transform());
    auto* rootSprite = root->AddComponent<engine::SpriteRenderer>();
    auto* a1Sprite = a1->AddComponent<engine::SpriteRenderer>();
    auto* bSprite = b->AddComponent<engine::SpriteRenderer>();

    EXPECT_EQ(Global::FindChildRecursively(root->transform(), "Twin"), a1->transform()); // depth first
    // The search includes the transform it starts from.
    EXPECT_EQ(Global::FindChildRecursively(root->transform(), "Root"), root->transform());
    EXPECT_EQ(Global::FindChildRecursively(root->transform(), "twin"), nullptr);

    std::vector<engine::SpriteRenderer*> found;
    EXPECT_EQ(Global::FindComponentInChildRecursivelySpriteRenderer(root->transform(), found), 3);
    // Each parent after all of its descendants.
    EXPECT_EQ(found, (std::vector<engine::SpriteRenderer*>{a1Sprite, bSprite, rootSprite}));

    engine::Bounds bounds;
    // A recognisable value, to show that a failed call leaves the caller's bounds as they were.
    bounds.center = {9, 9, 9};
    EXPECT_FALSE(Global::GetBounds(a, bounds)); // a child's renderer does not count
    EXPECT_FLOAT_EQ(bounds.center.x, 9.0f);
    EXPECT_TRUE(Global::GetBounds(b, bounds));
    // An edge collider on the object wins over its renderer.
    auto* edge = b->AddComponent<engine::EdgeCollider2D>();
    // The points are in the object's own space and span 6 units, so the expected width is 6 times
    // the object's world scale.
    edge->points = {{-3, 0}, {3, 0}};
    EXPECT_TRUE(Global::GetBounds(b, bounds));
    EXPECT_FLOAT_EQ(bounds.Size().x, 6.0f * b->transform()->lossyScale().x);
}

TEST_F(GlobalSceneTest, MaterialColourHelpersKeepTheOtherChannels) {
    engine::Material mat(nullptr);
    mat.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    Global::SetMaterialAlpha(&mat, 0.9f);
    EXPECT_FLOAT_EQ(mat.color().r, 0.1f);
    EXPECT_FLOAT_EQ(mat.color().a, 0.9f);
    // The alpha of 0 passed in is ignored; the 0.9 set just before has to survive.
    Global::SetColourKeepAlpha(&mat, {1, 1, 1, 0});
    EXPECT_FLOAT_EQ(mat.color().g, 1.0f);
    EXPECT_FLOAT_EQ(mat.color().a, 0.9f);
    EXPECT_TRUE(Global::CompareColor32({1, 2, 3, 4}, {1, 2, 3, 4}));
    EXPECT_FALSE(Global::CompareColor32({1, 2, 3, 4}, {1, 2, 3, 5}));
}

TEST_F(GlobalSceneTest, KeepJustThisSceneUnloadsTheOthersOnlyWhenItIsLoaded) {
    engine::Scene* main = world.CreateScene("Main");
    engine::Scene* extra = world.CreateScene("Extra");
    // New objects go into the active scene, so the active scene is switched before each object is
    // created.
    world.SetActiveScene(extra);
    engine::GameObject::Create("InExtra");
    world.SetActiveScene(main);
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    engine::DontDestroyOnLoad(engine::GameObject::Create("Persistent"));

    {
        engine::LogCapture log;
        // Unloading everything except a scene that is not there would leave no scene at all, so an
        // unknown name only earns a warning.
        Global::KeepJustThisScene("Missing");
        world.EndOfFrame();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing"));
        // Two, although a persistent object exists: whatever holds such objects is not counted as
        // a loaded scene.
        EXPECT_EQ(world.LoadedSceneCount(), 2);
    }
    Global::KeepJustThisScene("Main");
    EXPECT_TRUE(Global::IsSceneCurrentlyLoaded("Extra")); // until the end of the frame
    world.EndOfFrame();
    EXPECT_FALSE(Global::IsSceneCurrentlyLoaded("Extra"));
    EXPECT_TRUE(Global::IsSceneCurrentlyLoaded("Main"));
    EXPECT_FALSE(Global::IsSceneCurrentlyLoaded("DontDestroyOnLoad"));
    EXPECT_EQ(world.LoadedSceneCount(), 1);
    EXPECT_NE(engine::GameObject::Find("Kept"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Persistent"), nullptr);
    // The kept scene is not reloaded; its objects stay the same instances, so pointers to them
    // remain valid.
    EXPECT_EQ(kept->scene(), main);
}

TEST(GlobalNetworkTest, InternetAvailableFollowsReachability) {
    using Reach = engine::NetworkReachability::Reach;
    struct Case {
        Reach reach;
        bool any, wifiOnly;
    };
    // A carrier connection is the row that separates the two questions: it counts as internet, but
    // not when only wifi will do.
    const Case cases[] = {{Reach::ViaLocalAreaNetwork, true, true},
                          {Reach::ViaCarrierDataNetwork, true, false},
                          {Reach::NotReachable, false, false}};
    for (const Case& c : cases) {
        engine::NetworkReachability::SetOverride(c.reach);
        EXPECT_EQ(Global::IsInternetAvailable(false), c.any);
        EXPECT_EQ(Global::IsInternetAvailable(true), c.wifiOnly);
    }
    // The override is static and would outlast this test, so it is cleared for those that run
    // later.
    engine::NetworkReachability::SetOverride(std::nullopt);
}

} // namespace
