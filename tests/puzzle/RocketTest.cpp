// Firework rockets: the cell claimed ahead, crashes, flying off the board, races, and what a flight leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleWorld.h"
#include "engine/scene/GameObject.h"
#include "puzzle/TileCell.h"

using engine::Vector3;

namespace {

// Builds small boards through PuzzleWorld, runs them step by step and checks where a rocket is,
// which cell's item slot holds it, what the board reported and whether its loop plays. Rocket
// makes the burning definition, and RocketBoard sets the flight settings that the numbers in the
// tests rest on. A test that needs other settings changes them before Build, because the rocket is
// lit as the level is built. Slot and position are checked apart, since the slot moves on first.
std::shared_ptr<TileDef> Ground() { return MakeDef(eTile::ET_GRASS, eCellType::C_BASE); }

std::shared_ptr<TileDef> Rocket(eDirection direction) {
    auto d = MakeDef(eTile::ET_FIREWORK_ROCKET, eCellType::C_ITEM);
    d->isFlamable = true;
    d->burningOnStart = true;
    d->feature = TileDef::eFeature::ROCKET;
    d->direction = direction;
    d->explosionDuration = 0.1f;
    d->effectSounds.resize(3);
    d->effectSounds[0].sounds = "Explosion";
    d->effectSounds[1].sounds = "RocketFuse";
    d->effectSounds[2].sounds = "RocketFlight";
    return d;
}

// Lit at once, no fuse; a tenth of a cell per step from the first step; the claim looks 0.4 of a cell ahead.
struct RocketBoard {
    PuzzleWorld w;
    RocketBoard() {
        w.sys->rocketFuseTime = 0;
        // Large enough to reach top speed within one step: 1000 * 0.02 is 20, capped at 5, and 5 *
        // 0.02 gives the tenth of a cell the tests count in.
        w.sys->rocketAcceleration = 1000;
        w.sys->rocketTopSpeed = 5;
        w.sys->rocketLookAheadFraction = 0.4f;
    }
    // The x of the cell whose item slot holds the tile, or -1.
    int SlotOf(Tile* t, int z = 0) {
        // Compares pointers without reading the tile, so it can be asked about one already marked
        // destroyed. It looks along row z alone: a tile in another row gives -1 too.
        for (int x = 0; x < w.level->width(); ++x)
            if ((*w.Cell(x, z))[eCellType::C_ITEM] == t) return x;
        return -1;
    }
};

TEST(Rocket, ClaimsTheCellAheadOnceItsLookAheadCrossesIntoIt) {
    RocketBoard b;
    b.w.Build(LevelSketch(6, 1, Ground()).Put(2, 0, Rocket(eDirection::EAST)));
    Tile* r = b.w.Item(2, 0);
    b.w.Step(); // x 2.1: looks ahead to 2.5, which rounds to 2
    EXPECT_NEAR(r->currPos.x, 2.1f, 1e-5f);
    // The look-ahead lands on the very border between two cells, so this also pins which way a tie
    // goes; rounding 2.5 up would claim cell 3 a step early.
    EXPECT_EQ(b.SlotOf(r), 2);
    EXPECT_TRUE(b.w.level->activelyChanging);
    b.w.Step(); // x 2.2: looks ahead to 2.6
    EXPECT_EQ(b.SlotOf(r), 3);
    EXPECT_NEAR(r->transform()->localPosition().x, 2.2f, 1e-5f);
    EXPECT_TRUE(b.w.IsPlaying(r->liveSound));
}

TEST(Rocket, WithoutADirectionItFliesEast) {
    RocketBoard b;
    b.w.Build(LevelSketch(6, 3, Ground()).Put(2, 1, Rocket(eDirection::NONE)));
    Tile* r = b.w.Item(2, 1);
    b.w.Step(2);
    EXPECT_NEAR(r->currPos.x, 2.2f, 1e-5f);
    EXPECT_EQ(r->currPos.z, 1.0f);
    EXPECT_EQ(b.SlotOf(r, 1), 3);
}

TEST(Rocket, WithoutSpeedItBurnsInPlaceAndKeepsTheBoardChanging) {
    RocketBoard b;
    b.w.sys->rocketTopSpeed = 0;
    b.w.Build(LevelSketch(3, 1, Ground()).Put(0, 0, Rocket(eDirection::EAST)));
    Tile* r = b.w.Item(0, 0);
    // -1 is the pass here: a lit rocket counts as change even when it stands still.
    EXPECT_EQ(b.w.StepUntilQuiet(50), -1);
    EXPECT_EQ(r->currPos, Vector3(0, 0, 0));
}

TEST(Rocket, StartsItsFlightLoopInTheFirstStepPastTheFuse) {
    RocketBoard b;
    // With steps of 0.02 the fuse ends between the second step and the third, so sound and
    // movement must both begin in the third.
    b.w.sys->rocketFuseTime = 0.05f;
    b.w.Build(LevelSketch(6, 1, Ground()).Put(0, 0, Rocket(eDirection::EAST)));
    Tile* r = b.w.Item(0, 0);
    b.w.Step(2); // burning time 0.04
    EXPECT_FALSE(r->liveSound);
    EXPECT_EQ(r->currPos.x, 0);
    // Refused for the fire, not as ETMF_STATIC, which is the answer once it flies.
    EXPECT_EQ(b.w.Push(0, 0, eDirection::EAST), eFail::ETMF_ON_FIRE); // lit, on the ground: as any burning item
    b.w.Step();                                                       // 0.06
    EXPECT_TRUE(b.w.IsPlaying(r->liveSound));
    EXPECT_GT(r->currPos.x, 0);
}

TEST(Rocket, CrashesIntoAnOccupiedCellAndLeavesItsOccupant) {
    RocketBoard b;
    b.w.Build(LevelSketch(6, 1, Ground())
                  .Put(1, 0, Rocket(eDirection::EAST))
                  .Put(4, 0, MakeDef(eTile::ET_CRATE, eCellType::C_ITEM)));
    Tile* r = b.w.Item(1, 0);
    Tile* crate = b.w.Item(4, 0);
    // From x 1 the look-ahead reaches cell 4 at about x 3.1, some 21 steps on. The limit makes a
    // rocket that never crashes fail the ASSERT below instead of looping for good.
    for (int i = 0; i < 40 && !r->exploded; ++i) b.w.Step();
    ASSERT_TRUE(r->exploded);
    EXPECT_EQ(b.w.Item(4, 0), crate);
    EXPECT_EQ(b.SlotOf(r), -1);
    EXPECT_LT(r->currPos.x + 0.4f, 3.5f); // put back to where it stood before the move that crashed
    EXPECT_FALSE(b.w.IsPlaying(r->liveSound));
    EXPECT_EQ(b.w.reports, (std::vector<std::string>{"burning ET_FIREWORK_ROCKET", "destroyed ET_FIREWORK_ROCKET",
                                                     "not burning ET_FIREWORK_ROCKET"}));
}

// The wall stands on the east side of the last cell; blocks becomes its blocksRockets and has no
// effect without a wall; explodes is the outcome expected.
struct EdgeCase {
    const char* name;
    bool wall;
    bool blocks;
    bool explodes;
};

class RocketAtTheEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RocketAtTheEdge, ExplodesAtABlockingWallElseFliesOff) {
    const EdgeCase& c = GetParam();
    RocketBoard b;
    LevelSketch s(3, 1, Ground());
    s.Put(1, 0, Rocket(eDirection::EAST));
    if (c.wall) {
        auto wall = MakeDef(eTile::ET_HIGH_WALL_SOLID, eCellType::C_BASE);
        wall->blocksRockets = c.blocks;
        s.Wall(2, 0, eDirection::EAST, wall);
    }
    b.w.Build(s);
    Tile* r = b.w.Item(1, 0);
    engine::GameObject* obj = r->gameObject();
    engine::Ref<engine::GameObject> loop;
    for (int i = 0; i < 60 && r->currPos.x < 2.5f && !r->exploded; ++i) {
        // Runs the level's step and the end of frame apart instead of calling Step. A rocket that
        // flies off is marked destroyed in the level's step, and leaving the loop before
        // EndOfFrame keeps r and obj readable for the checks below.
        b.w.level->RunFixedStep();
        // Kept from the first step that has it, so the stop can be checked whatever the tile holds
        // after the flight.
        if (!loop) loop = r->liveSound;
        if (obj->IsDestroyed()) break;
        b.w.world.EndOfFrame();
    }
    EXPECT_EQ(b.w.reports, (std::vector<std::string>{"burning ET_FIREWORK_ROCKET", "destroyed ET_FIREWORK_ROCKET",
                                                     "not burning ET_FIREWORK_ROCKET"}));
    EXPECT_FALSE(b.w.IsPlaying(loop));
    EXPECT_EQ(b.SlotOf(r), -1);
    if (c.explodes) {
        EXPECT_TRUE(r->exploded);
        EXPECT_FALSE(obj->IsDestroyed());
    } else {
        EXPECT_FALSE(r->exploded);
        EXPECT_TRUE(obj->IsDestroyed());
        // Carries out the deferred destruction; r and obj must not be used after this.
        b.w.world.EndOfFrame();
        EXPECT_TRUE(b.w.level->activeTiles.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RocketAtTheEdge,
                         ::testing::Values(EdgeCase{"NoWall", false, false, false},
                                           EdgeCase{"LowWallIsFlownOver", true, false, false},
                                           EdgeCase{"BlockingWall", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rocket, FliesOverALowWallBetweenCells) {
    RocketBoard b;
    auto low = MakeDef(eTile::ET_LOW_WALL_SOLID, eCellType::C_BASE);
    b.w.Build(LevelSketch(5, 1, Ground()).Put(0, 0, Rocket(eDirection::EAST)).Wall(2, 0, eDirection::WEST, low));
    Tile* r = b.w.Item(0, 0);
    // 20 steps of 0.1 bring it to x 2, past the wall at 1.5; the look-ahead to 2.4 still rounds to
    // 2.
    b.w.Step(20);
    EXPECT_FALSE(r->exploded);
    EXPECT_EQ(b.SlotOf(r), 2);
}

TEST(Rocket, OfTwoRacingForOneCellTheFirstToClaimItWins) {
    RocketBoard b;
    // Both start two cells away from cell 2, so at equal speed neither gets there a step ahead of
    // the other.
    b.w.Build(LevelSketch(5, 1, Ground()).Put(0, 0, Rocket(eDirection::EAST)).Put(4, 0, Rocket(eDirection::WEST)));
    Tile* east = b.w.Item(0, 0);
    Tile* west = b.w.Item(4, 0);
    for (int i = 0; i < 40 && !east->exploded && !west->exploded; ++i) b.w.Step();
    // Both look ahead into cell 2 in the same step; the one earlier in build order takes it.
    EXPECT_FALSE(east->exploded);
    EXPECT_TRUE(west->exploded);
    EXPECT_EQ(b.SlotOf(east), 2);
}

TEST(Rocket, InFlightItCannotBePushed) {
    RocketBoard b;
    b.w.sys->rocketTopSpeed = 0.5f; // slow enough to stay in its cell for a while
    // Takes the fire out of the question: with burning rockets allowed to be dragged, the flight
    // is left as the reason to refuse.
    b.w.sys->canDragWhenBurning = {eTile::ET_FIREWORK_ROCKET};
    b.w.Build(LevelSketch(4, 2, Ground())
                  .Put(1, 0, Rocket(eDirection::EAST))
                  .Put(1, 1, MakeDef(eTile::ET_CRATE, eCellType::C_ITEM)));
    Tile* r = b.w.Item(1, 0);
    // At 0.01 a step it gets to x 1.03 and looks ahead to 1.43, still cell 1.
    b.w.Step(3);
    ASSERT_TRUE(r->IsFlying());
    EXPECT_EQ(b.w.level->MoveItemRequest(r->currPos, PuzzleWorld::Dir(eDirection::SOUTH)), eFail::ETMF_STATIC);
    EXPECT_EQ(b.w.Push(1, 1, eDirection::NORTH), eFail::ETMF_STATIC); // nor pushed along by another tile
    EXPECT_EQ(b.SlotOf(r), 1);
}

TEST(Rocket, BurningOutInFlightStopsItsFlightLoop) {
    RocketBoard b;
    b.w.sys->rocketTopSpeed = 1;
    auto d = Rocket(eDirection::EAST);
    // Five steps of burning at 0.02 a step: it burns out near x 0.1, long before it could crash or
    // leave the board.
    d->burnDuration = 0.1f;
    b.w.Build(LevelSketch(6, 1, Ground()).Put(0, 0, d));
    Tile* r = b.w.Item(0, 0);
    b.w.Step(2);
    engine::Ref<engine::GameObject> loop = r->liveSound;
    ASSERT_TRUE(b.w.IsPlaying(loop));
    b.w.Step(10);
    EXPECT_TRUE(r->wasBurnt);
    EXPECT_FALSE(r->exploded);
    EXPECT_FALSE(b.w.IsPlaying(loop));
    EXPECT_EQ(b.SlotOf(r), -1); // its claimed cell is emptied
}

TEST(Rocket, LitWithItsFuseSound) {
    RocketBoard b;
    b.w.Build(LevelSketch(2, 1, Ground()).Put(0, 0, Rocket(eDirection::EAST)));
    // No step is run: the fuse sound belongs to the lighting, which Build does, and plays even
    // with a fuse time of 0.
    EXPECT_NE(std::find(b.w.soundsPlayed.begin(), b.w.soundsPlayed.end(), "RocketFuse"), b.w.soundsPlayed.end());
}

} // namespace
