// The tiles' fire presentation: the darkening, the heat bar and the spread of animation speeds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EffectsWorld.h"
#include "effects/AnimationSpeedAdjuster.h"
#include "effects/BarViewer.h"
#include "effects/BurnController.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Tile.h"

using engine::Color;

namespace {

// A tile object in code: the tile, its sprite, and the presentation under test.
struct TileObject {
    // The threshold defaults to 1 because the darkening tests don't depend on it; the heat bar
    // tests pass their own.
    explicit TileObject(float burnDuration, float burnThreshold = 1) {
        auto d = std::make_shared<TileDef>();
        d->isFlamable = true;
        d->burnDuration = burnDuration;
        d->burnThreshold = burnThreshold;
        // The definition is filled in through a mutable pointer first, since the tile and this
        // struct hold it as const from here on.
        def = d;
        obj = engine::GameObject::Create("Crate");
        tile = obj->AddComponent<Tile>();
        tile->def = def;
        // The sprite sits on a child object, so the burn controller has to be handed it explicitly
        // in AddBurn.
        sprite = engine::GameObject::Create("Sprite", obj->transform())->AddComponent<engine::SpriteRenderer>();
    }
    // Wires the references by hand. The controller starts in the next frame, so a test may still
    // alter its fields after this returns, as the test without a tile does.
    BurnController* AddBurn(bool setAlpha) {
        auto* burn = obj->AddComponent<BurnController>();
        burn->tile = tile;
        burn->sprites = {sprite};
        burn->setAlpha = setAlpha;
        return burn;
    }

    std::shared_ptr<const TileDef> def;
    engine::GameObject* obj = nullptr;
    Tile* tile = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
};

// Takes a single grey for red, green and blue, so it also fails if the darkening tints the sprite.
void ExpectColour(Color actual, float grey, float alpha) {
    EXPECT_NEAR(actual.r, grey, 1e-5f);
    EXPECT_NEAR(actual.g, grey, 1e-5f);
    EXPECT_NEAR(actual.b, grey, 1e-5f);
    EXPECT_NEAR(actual.a, alpha, 1e-5f);
}

struct BurnCase {
    const char* name;
    float burnDuration, burningTime;
    bool setAlpha;
    float grey, alpha;
};

class Darkening : public ::testing::TestWithParam<BurnCase> {};

// The tile's burn state is set directly instead of being simulated, so the frames only have to let
// the controller read it and write the sprite's colour.
TEST_P(Darkening, FollowsTheBurnTime) {
    const BurnCase& c = GetParam();
    EffectsWorld w;
    TileObject t(c.burnDuration);
    t.AddBurn(c.setAlpha);
    t.tile->isBurning = true;
    t.tile->burningTime = c.burningTime;
    w.Frames();
    ExpectColour(t.sprite->color, c.grey, c.alpha);
}

// The expected shades follow the cosine of a quarter turn over the burn: 2 of 4 s is 45 degrees,
// giving 0.7071, and 2 of 3 s is 60 degrees, giving 0.5. Alpha takes the same value only when
// setAlpha is on. A duration of 0 has no fraction to take, so the colour stays full even after 10
// s.
INSTANTIATE_TEST_SUITE_P(Table, Darkening,
                         ::testing::Values(BurnCase{"JustCaught", 4, 0, false, 1, 1},
                                           BurnCase{"HalfWay", 4, 2, false, 0.70710677f, 1},
                                           BurnCase{"HalfWayWithAlpha", 4, 2, true, 0.70710677f, 0.70710677f},
                                           BurnCase{"TwoThirdsIsHalfBright", 3, 2, false, 0.5f, 1},
                                           // A kind that burns for ever keeps its colour.
                                           BurnCase{"BurnsForEver", 0, 10, true, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BurnController, ShowsFullColourAtStartAndKeepsTheLastShadeOnceTheBurnEnds) {
    EffectsWorld w;
    TileObject t(4);
    // An odd colour to begin with, so that full white at the first check can only have been
    // written by the controller.
    t.sprite->color = Color(0.2f, 0.3f, 0.4f, 0.5f);
    t.AddBurn(false);
    w.Frames(); // Start: not burning yet, full colour
    ExpectColour(t.sprite->color, 1, 1);

    t.tile->isBurning = true;
    t.tile->burningTime = 2;
    w.Frames();
    ExpectColour(t.sprite->color, 0.70710677f, 1);

    // With burningTime at 4 of 4 s a controller still at work would paint the sprite black and put
    // alpha back to 1. The old shade and the foreign alpha of 0.25 must both survive.
    t.tile->isBurning = false; // burnt out: nothing more is written
    t.tile->burningTime = 4;
    t.sprite->color.a = 0.25f; // as a crumbling animation would
    w.Frames();
    ExpectColour(t.sprite->color, 0.70710677f, 0.25f);
}

TEST(BurnController, WithoutATileItSaysSoAndChangesNoColour) {
    EffectsWorld w;
    TileObject t(4);
    t.sprite->color = Color(0.2f, 0.3f, 0.4f, 0.5f);
    // The reference is cleared before the first frame, so the controller finds it missing when it
    // starts. It then skips even the reset to full colour, which is why the odd colour above must
    // remain.
    t.AddBurn(false)->tile = nullptr;
    w.Frames();
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "Must have a tile referenced: Crate"));
    EXPECT_EQ(t.sprite->color, Color(0.2f, 0.3f, 0.4f, 0.5f));
}

struct BarCase {
    const char* name;
    float burnDuration, burnThreshold;
    bool burning;
    float burningTime, heat;
    float height;
};

class HeatBar : public ::testing::TestWithParam<BarCase> {};

// BarHeight works from the tile alone, so this needs neither a viewer object nor a frame.
TEST_P(HeatBar, ShowsHeatBeforeIgnitionAndFuelWhileBurning) {
    const BarCase& c = GetParam();
    EffectsWorld w;
    TileObject t(c.burnDuration, c.burnThreshold);
    t.tile->isBurning = c.burning;
    t.tile->burningTime = c.burningTime;
    t.tile->heatLevel = c.heat;
    EXPECT_FLOAT_EQ(BarViewer::BarHeight(*t.tile), c.height);
}

// Before ignition the height is heat over threshold: 0.5 / 2 = 0.25. While burning it is the fuel
// left: 1 - 1 / 4 = 0.75, or a full bar when the duration is 0. A burnt-out tile is no longer
// burning, so its 4 s are ignored and its heat of 0 gives 0. With a threshold of 0 there is
// nothing to divide by, and the bar is full.
INSTANTIATE_TEST_SUITE_P(Table, HeatBar,
                         ::testing::Values(BarCase{"HeatingUp", 4, 2, false, 0, 0.5f, 0.25f},
                                           BarCase{"AtTheThresholdNotLit", 4, 2, false, 0, 2, 1},
                                           BarCase{"BurningHalfWay", 4, 2, true, 1, 0, 0.75f},
                                           BarCase{"BurnsForEver", 0, 2, true, 7, 0, 1},
                                           BarCase{"BurntOut", 4, 2, false, 4, 0, 0},
                                           BarCase{"CatchesAtAnyHeat", 4, 0, false, 0, 0.1f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarViewer, HidesItselfWhenItWakesAndScalesOnlyTheBarsHeight) {
    EffectsWorld w;
    TileObject t(4, 2);
    engine::GameObject* barObj = engine::GameObject::Create("HeatBar", t.obj->transform());
    // Kept off until tile and bar are assigned, because waking happens at the first activation and
    // hides the object again straight away.
    barObj->SetActive(false);
    engine::GameObject* bar = engine::GameObject::Create("Bar", barObj->transform());
    bar->transform()->SetLocalScale({3, 3, 3});
    auto* viewer = barObj->AddComponent<BarViewer>();
    viewer->tile = t.tile;
    viewer->bar = bar;
    barObj->SetActive(true);
    EXPECT_FALSE(barObj->activeSelf());

    t.tile->heatLevel = 1;
    barObj->SetActive(true); // a debugging aid shows it again: it stays, it has woken already
    w.Frames();
    // Heat 1 of threshold 2 gives 0.5. The scale began at 3 on each axis, so this also shows that
    // width and depth are set to 1 and not left as they were.
    EXPECT_EQ(bar->transform()->localScale(), engine::Vector3(1, 0.5f, 1));
}

TEST(AnimationSpeedAdjuster, DrawsANewSpeedInItsBandAtEveryEnable) {
    EffectsWorld w;
    engine::GameObject* obj = engine::GameObject::Create("Tile");
    auto* animator = obj->AddComponent<engine::Animator>();
    // Switched off before the adjuster is added, so that its first draw falls in the first pass of
    // the loop.
    obj->SetActive(false);
    obj->AddComponent<AnimationSpeedAdjuster>();
    // The starting extremes lie outside the band, so the first draw replaces both, and last = -1
    // makes that draw count as a change.
    float lowest = 2, highest = 0, last = -1;
    int changed = 0;
    for (int i = 0; i < 200; ++i) {
        obj->SetActive(true);
        lowest = std::min(lowest, animator->speed);
        highest = std::max(highest, animator->speed);
        changed += animator->speed != last ? 1 : 0;
        last = animator->speed;
        obj->SetActive(false);
    }
    EXPECT_GE(lowest, 0.9f);
    EXPECT_LE(highest, 1.1f);
    EXPECT_LT(lowest, 0.95f); // the band is used, not one value
    EXPECT_GT(highest, 1.05f);
    // Two draws in a row may happen to be equal, so a few repeats among the 200 are allowed.
    EXPECT_GT(changed, 190);

    // A range of 0 collapses the band to its middle, so the speed is exactly 1 with no tolerance.
    obj->GetComponent<AnimationSpeedAdjuster>()->randomRange = 0;
    obj->SetActive(true);
    EXPECT_EQ(animator->speed, 1);
}

} // namespace
