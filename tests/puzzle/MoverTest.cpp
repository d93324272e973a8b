// The fly-in and fly-out of a level's tiles, and slides that take their time when tweens run them.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "puzzle/TileCell.h"
#include "puzzle/TileMover.h"
#include "puzzle/TilePresentation.h"
#include "puzzle/TweenTilePresentation.h"

using engine::Vector3;

namespace {

std::shared_ptr<TileDef> Ground() { return MakeDef(eTile::ET_GRASS, eCellType::C_BASE); }

// Notes each axis move, with where the object stood when it was asked, and lands it at once.
class AxisRecorder : public TilePresentation {
public:
    void MoveLocal(engine::GameObject& obj, Vector3, Vector3 to, float, int,
                   std::function<void()> onComplete) override {
        obj.transform()->SetLocalPosition(to);
        if (onComplete) onComplete();
    }
    void KillTweens(engine::GameObject&) override {}
    struct AxisMove {
        std::string object;
        Vector3 from;
        int axis;
        float target, duration, delay;
        int ease;
    };
    void MoveWorldAxis(engine::GameObject& obj, int axis, float target, float duration, float delay,
                       int ease) override {
        moves.push_back({obj.name(), obj.transform()->position(), axis, target, duration, delay, ease});
        Vector3 p = obj.transform()->position();
        p[axis] = target;
        obj.transform()->SetPosition(p);
    }
    std::vector<AxisMove> moves;
};

struct Installed {
    explicit Installed(TilePresentation* p) { TilePresentation::Install(p); }
    ~Installed() { TilePresentation::Install(nullptr); }
};

TEST(TileMover, FliesInFromItsOwnDirectionAfterItsOwnDelay) {
    PuzzleWorld w; // the settings' defaults: distance 15, angle 2 per unit of x + z, delay 1 + x + z, 2 s
    AxisRecorder rec;
    w.Build(LevelSketch(4, 3, Ground()));
    TileMover* mover = w.level->GetTile(PuzzleWorld::Pos(3, 2), eCellType::C_BASE)->GetComponent<TileMover>();
    const Vector3 base = mover->basePosition;
    EXPECT_EQ(base, mover->transform()->position());
    Installed in(&rec);
    mover->MoveTile(true);
    // Cell (3, 2): 3 + 2 = 5 units of the term, 10 degrees above the right; 1 + 3 + 2 s of delay.
    const float rad = 10.0f * 3.14159265f / 180.0f;
    ASSERT_EQ(rec.moves.size(), 3u);
    EXPECT_NEAR(rec.moves[0].from.x, base.x + 15 * std::cos(rad), 1e-4f);
    EXPECT_NEAR(rec.moves[0].from.y, base.y + 15 * std::sin(rad), 1e-4f);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(rec.moves[axis].axis, axis);
        EXPECT_FLOAT_EQ(rec.moves[axis].target, base[axis]);
        EXPECT_FLOAT_EQ(rec.moves[axis].delay, 6);
        EXPECT_FLOAT_EQ(rec.moves[axis].duration, 2);
    }
    EXPECT_EQ(rec.moves[2].ease, 1); // depth moves linearly
    EXPECT_EQ(mover->transform()->position(), base);
}

TEST(TileMover, FliesOutAlongItsLineWithTheRemainsOfBurntTiles) {
    PuzzleWorld w;
    w.Build(LevelSketch(2, 1, Ground())
                .Put(1, 0, BurningItem(eTile::ET_PAPER_BALL, 0.02f))
                .Wall(1, 0, eDirection::EAST, MakeDef(eTile::ET_LOW_WALL_SOLID, eCellType::C_BASE)));
    EXPECT_EQ(w.level->tileMovers.size(), 4u);
    w.Step(); // the ball burns out and leaves the board, its mover with it
    EXPECT_EQ(w.level->tileMovers.size(), 3u);

    AxisRecorder rec;
    Installed in(&rec);
    Tile* ground = w.level->GetTile(PuzzleWorld::Pos(0, 0), eCellType::C_BASE);
    const Vector3 p = ground->transform()->position();
    w.level->MoveTiles(false);
    // The three tiles on the board and the ball's remains, which would otherwise hang in the air.
    ASSERT_EQ(rec.moves.size(), 12u);
    EXPECT_EQ(rec.moves[0].object, "tile_0_0_0");
    EXPECT_FLOAT_EQ(rec.moves[0].target, p.x + 15); // straight to the right
    EXPECT_FLOAT_EQ(rec.moves[0].delay, 0);
    // The east wall flies with its cell's numbers and keeps its one-unit offset from the cell's place.
    Tile* wall = w.Cell(1, 0)->Wall(static_cast<int>(eDirection::EAST));
    Tile* under = w.level->GetTile(PuzzleWorld::Pos(1, 0), eCellType::C_BASE);
    EXPECT_FLOAT_EQ(wall->GetComponent<TileMover>()->basePosition.x - under->GetComponent<TileMover>()->basePosition.x,
                    1);
    EXPECT_EQ(wall->GetComponent<TileMover>()->x, 1);
}

TEST(TweenTilePresentation, ASlideTakesItsTimeAndStrikesWhenItArrives) {
    PuzzleWorld w;
    TweenTilePresentation tweens;
    Installed in(&tweens);
    w.Build(LevelSketch(3, 1, Ground())
                .Put(0, 0, Flint())
                .Wall(2, 0, eDirection::WEST, Sparking(eTile::ET_HIGH_WALL_SOLID, eCellType::C_BASE)));
    Tile* f = w.Item(0, 0);
    ASSERT_EQ(w.Push(0, 0, eDirection::EAST), eFail::ETMF_SUCCESS);
    EXPECT_EQ(w.Item(1, 0), f); // the grid is up to date at once
    EXPECT_TRUE(f->isMoving);
    EXPECT_EQ(f->transform()->localPosition(), Vector3(0, 0, 0));
    w.Step();
    EXPECT_TRUE(w.level->activelyChanging);
    engine::Tweens::Advance(w.sys->moveTime * 0.5f, 0);
    EXPECT_EQ(w.sparkCount, 0);
    engine::Tweens::Advance(w.sys->moveTime, 0);
    EXPECT_FALSE(f->isMoving);
    EXPECT_EQ(f->transform()->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(w.sparkCount, 1);
}

TEST(TweenTilePresentation, ASlideCutShortByClearingTheLevelNeverCompletes) {
    PuzzleWorld w;
    TweenTilePresentation tweens;
    Installed in(&tweens);
    w.Build(LevelSketch(3, 1, Ground()).Put(0, 0, Flint()).Put(2, 0, Sparking(eTile::ET_MONOLITH, eCellType::C_ITEM)));
    ASSERT_EQ(w.Push(0, 0, eDirection::EAST), eFail::ETMF_SUCCESS);
    w.level->ClearLevel();
    w.world.EndOfFrame();
    engine::Tweens::Advance(w.sys->moveTime * 2, 0);
    EXPECT_EQ(w.sparkCount, 0);
    EXPECT_EQ(engine::Tweens::ActiveTweens(), 0);
}

} // namespace
