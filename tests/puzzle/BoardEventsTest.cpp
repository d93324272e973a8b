// Each board owns its events: what one board reports reaches only those listening to it, and a listener
// moves between boards and outlives them safely.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/scene/GameObject.h"
#include "puzzle/BoardListener.h"

namespace {

std::shared_ptr<TileDef> Ground() { return MakeDef(eTile::ET_GRASS, eCellType::C_BASE); }

// A second board in the same world, its own root, the same settings.
TileLevel* SecondBoard(PuzzleWorld& w) {
    engine::GameObject* obj = engine::GameObject::Create("OtherLevel");
    TileLevel* board = obj->AddComponent<TileLevel>();
    board->tileLevelRoot = engine::GameObject::Create("OtherRoot", obj->transform());
    board->sys = w.sys;
    return board;
}

struct Heard {
    std::vector<std::string> reports;
    int builds = 0;

    void Listen(BoardListener& listener) {
        listener.On(&BoardEvents::tileBurning,
                    [this](Tile&, bool burning) { reports.push_back(burning ? "burning" : "not burning"); });
        listener.On(&BoardEvents::tileDestroyed, [this](Tile&) { reports.push_back("destroyed"); });
        listener.On(&BoardEvents::levelBuilt, [this](const engine::Bounds&) { ++builds; });
    }
};

} // namespace

TEST(BoardEvents, ABoardReportsOnlyToThoseListeningToIt) {
    PuzzleWorld w;
    TileLevel* other = SecondBoard(w);
    BoardListener listener;
    listener.ListenTo(other);
    Heard heard;
    heard.Listen(listener);

    // One paper ball on the other board, two on the world's: each listener hears its own board's.
    other->CreateLevel(LevelSketch(2, 1, Ground()).Put(0, 0, BurningItem(eTile::ET_PAPER_BALL, 0.02f)).Make());
    w.Build(LevelSketch(2, 1, Ground())
                .Put(0, 0, BurningItem(eTile::ET_PAPER_BALL, 0.02f))
                .Put(1, 0, BurningItem(eTile::ET_PAPER_BALL, 0.02f)));
    for (int i = 0; i < 5; ++i) {
        other->RunFixedStep(); // the world's steps run only its own board
        w.Step();
    }
    EXPECT_EQ(std::count(w.reports.begin(), w.reports.end(), "destroyed ET_PAPER_BALL"), 2);
    EXPECT_EQ(std::count(heard.reports.begin(), heard.reports.end(), "destroyed"), 1);
    EXPECT_EQ(heard.builds, 1) << "only its own board's build";
}

TEST(BoardListener, ListeningElsewhereDropsTheFirstBoardAndABoardDestroyedFirstLeavesNothingToUndo) {
    PuzzleWorld w;
    TileLevel* other = SecondBoard(w);
    Heard heard;
    {
        BoardListener listener;
        listener.ListenTo(w.level);
        heard.Listen(listener);
        listener.ListenTo(other);
        heard.Listen(listener);
        EXPECT_EQ(listener.Board(), other);

        w.Build(LevelSketch(2, 1, Ground()).Put(0, 0, BurningItem(eTile::ET_PAPER_BALL, 0.02f)));
        w.Step(5);
        EXPECT_EQ(heard.builds, 0);
        EXPECT_TRUE(heard.reports.empty());

        other->CreateLevel(LevelSketch(2, 1, Ground()).Make());
        EXPECT_EQ(heard.builds, 1);

        engine::Destroy(other->gameObject());
        w.Step();
        EXPECT_EQ(listener.Board(), nullptr);
    } // the listener goes after its board: nothing to unsubscribe from
    EXPECT_EQ(heard.builds, 1);
}
