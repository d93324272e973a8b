// The headless level runner over the shipped definitions and templates: move scripts, and one small level
// of each mechanic played to its end.
#include <gtest/gtest.h>

#include "app/GameModules.h"
#include "app/LevelRunner.h"
#include "core/Global.h"
#include "data/TileDatabase.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "puzzle/Tile.h"
#include "puzzle/TileMover.h"
#include "puzzle/TileTemplates.h"

using nlohmann::json;
using eDirection = TileDef::eDirection;

namespace {

TEST(LevelRunnerMoves, ParsesPositionsDirectionsAndWaits) {
    std::vector<LevelRunner::Move> moves;
    std::string error;
    ASSERT_TRUE(LevelRunner::ParseMoves("2,0,W; 1, 3 ,north,5;;0,0,e", moves, error)) << error;
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].x, 2);
    EXPECT_EQ(moves[0].direction, eDirection::WEST);
    EXPECT_EQ(moves[0].waitSteps, -1);
    EXPECT_EQ(moves[1].z, 3);
    EXPECT_EQ(moves[1].direction, eDirection::NORTH);
    EXPECT_EQ(moves[1].waitSteps, 5);
    EXPECT_EQ(moves[2].direction, eDirection::EAST);
    EXPECT_TRUE(LevelRunner::ParseMoves("", moves, error));
    EXPECT_TRUE(moves.empty());
}

TEST(LevelRunnerMoves, RefusesAMalformedScriptWhole) {
    for (const char* bad : {"1,2", "1,2,UP", "a,2,N", "1,2,N,-1", "1,2,N,3,4", "1.5,2,N"}) {
        SCOPED_TRACE(bad);
        std::vector<LevelRunner::Move> moves{LevelRunner::Move{}};
        std::string error;
        EXPECT_FALSE(LevelRunner::ParseMoves(std::string("0,0,N;") + bad, moves, error));
        EXPECT_NE(error.find("move 2"), std::string::npos) << error;
        EXPECT_EQ(moves.size(), 1u); // unchanged
    }
}

TEST(TileTemplatesShipped, EveryDefinitionBuildsWithWhatItsKindNeeds) {
    engine::World world;
    world.CreateScene("Test");
    GameModules::RegisterTypes();
    TileTemplates::Clear();
    TileDatabase db;
    ASSERT_TRUE(TileDatabase::Load("tiles/TileDatabase.json", db));
    int built = 0;
    for (const auto& def : db.tiles) {
        if (def->visualTemplate.empty()) continue;
        SCOPED_TRACE(def->name);
        engine::GameObject* obj = TileTemplates::Instantiate(def->visualTemplate, nullptr);
        ASSERT_NE(obj, nullptr);
        Tile* tile = obj->GetComponent<Tile>();
        ASSERT_NE(tile, nullptr);
        EXPECT_NE(obj->GetComponent<TileMover>(), nullptr);
        if (Tile::CanExplode(*def)) {
            EXPECT_TRUE(tile->AnimatorDeclares("Exploded"));
        }
        if (def->isFlamable) {
            for (const char* trigger : {"Burning", "InstantBurn", "Crumble"})
                EXPECT_TRUE(tile->AnimatorDeclares(trigger)) << trigger;
            ASSERT_EQ(tile->fireAnimator.size(), 1u);
            ASSERT_TRUE(tile->smoulderingVFX);
            EXPECT_GT(tile->smoulderingBaseRate, 0);
            // The fire is off until the burn clip switches it on; its controller loads when it first wakes.
            engine::GameObject* fire = tile->fireAnimator[0]->gameObject();
            EXPECT_FALSE(fire->activeSelf());
            tile->def = def;
            tile->SetBurning(true, false);
            engine::AnimationSystem::Advance();
            EXPECT_TRUE(fire->activeSelf());
            EXPECT_TRUE(Global::AnimatorHasParameter(tile->fireAnimator[0].Get(), "Burning"));
        }
        ++built;
    }
    EXPECT_EQ(built, 26);
}

json RunLevel(const std::string& level, const std::string& moves, int stepLimit = 6000) {
    LevelRunner::Options options;
    options.level = level;
    options.stepLimit = stepLimit;
    std::string error;
    EXPECT_TRUE(LevelRunner::ParseMoves(moves, options.moves, error)) << error;
    json outcome;
    EXPECT_TRUE(LevelRunner::Run(options, outcome, error)) << error;
    return outcome;
}

// Each mechanic's level with its script and the outcome it must end in; the step counts pin the timing of
// the whole simulation.
struct MechanicCase {
    const char* name;
    const char* level;
    const char* moves;
    int stepLimit;
    const char* expected; // the keys of the outcome that are checked
};

class LevelRunnerPlays : public ::testing::TestWithParam<MechanicCase> {};

TEST_P(LevelRunnerPlays, EndsInTheExpectedOutcome) {
    const MechanicCase& c = GetParam();
    json outcome = RunLevel(c.level, c.moves, c.stepLimit);
    json expected = json::parse(c.expected);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(outcome[it.key()], it.value()) << it.key() << " in " << outcome.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Mechanics, LevelRunnerPlays,
    ::testing::Values(
        // The ball slides for 0.3 s, catches beside the candle once it has arrived and burns for 1.5 s.
        MechanicCase{"Burn", "levels/mechanics/TL__Burn.txt", "2,0,W", 6000, R"({
            "built": true, "quiet": true, "steps": 95, "moveCount": 1,
            "moves": [{"x": 2, "z": 0, "direction": "WEST", "step": 1, "result": "ETMF_SUCCESS"}],
            "burning": {"ET_CANDLE": 1, "ET_PAPER_BALL": 0},
            "destroyed": {"ET_PAPER_BALL": 1},
            "tiles": {"ET_CANDLE": [[0, 0, 0]], "ET_GRASS": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0]]}})"},
        // The first bomb burns for 2 s; then one explosion a step sets off the next.
        MechanicCase{"ExplosionChain", "levels/mechanics/TL__Chain.txt", "0,0,E", 6000, R"({
            "quiet": true, "steps": 154,
            "burning": {"ET_BOMB": 0, "ET_CANDLE": 1},
            "destroyed": {"ET_BOMB": 3},
            "tiles": {"ET_CANDLE": [[1, 0, 0]], "ET_GRASS": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0]]}})"},
        // One rocket flies over the low wall and off the board, the other crashes into the high wall.
        MechanicCase{"Rocket", "levels/mechanics/TL__Rocket.txt", "2,0,W,1", 6000, R"({
            "quiet": true, "steps": 139,
            "moves": [{"x": 2, "z": 0, "direction": "WEST", "step": 1, "result": "ETMF_SUCCESS"}],
            "burning": {"ET_CANDLE": 2, "ET_FIREWORK_ROCKET": 0},
            "destroyed": {"ET_FIREWORK_ROCKET": 2},
            "tiles": {"ET_CANDLE": [[0, 0, 0], [0, 0, 1]],
                      "ET_GRASS": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0], [5, 0, 0],
                                   [0, 0, 1], [1, 0, 1], [2, 0, 1], [3, 0, 1], [4, 0, 1], [5, 0, 1]]}})"},
        // The spark lights the box; the flint it heated cools again, and the board goes quiet.
        MechanicCase{"Spark", "levels/mechanics/TL__Spark.txt", "0,0,E", 600, R"({
            "quiet": true, "steps": 170,
            "burning": {"ET_CARDBOARD_BOX": 0},
            "destroyed": {"ET_CARDBOARD_BOX": 1},
            "tiles": {"ET_FLINT": [[1, 0, 0]], "ET_ROCK": [[2, 0, 0]],
                      "ET_GRASS": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [0, 0, 1], [1, 0, 1], [2, 0, 1]]}})"},
        // The goal is met when the ball catches after its slide, and the win is declared once the level's 0.2 s
        // delay has run.
        MechanicCase{"GoalMetAfterTheDelay", "levels/flow/TL_FLOW_Burning.txt", "2,0,W", 6000, R"({
            "goals": {"state": "EGS_COMPLETED", "step": 28,
                      "counters": [{"goal": "EG_ITEMS_BURNING", "tileType": "ET_PAPER_BALL", "count": 1, "total": 1,
                                    "done": true, "failed": false}]}})"},
        // The budget of one move is judged as the goal panel judges it: the second push is refused.
        MechanicCase{"BudgetUsedUp", "levels/flow/TL_FLOW_Budget.txt", "1,0,E;2,0,E", 6000, R"({
            "moveCount": 1,
            "moves": [{"x": 1, "z": 0, "direction": "EAST", "step": 1, "result": "ETMF_SUCCESS"},
                      {"x": 2, "z": 0, "direction": "EAST", "step": 18, "result": "ETMF_NO_MOVES"}],
            "goals": {"state": "EGS_NOT_COMPLETE", "step": null,
                      "counters": [{"goal": "EG_MOVE_COUNT", "tileType": "ET_EMPTY", "count": 1, "total": 1,
                                    "done": true, "failed": false}]}})"},
        // Refusals are reported and the script goes on.
        MechanicCase{"RefusedMoves", "levels/mechanics/TL__Burn.txt", "0,0,W,0;3,0,E,0;1,0,N,0", 10, R"({
            "quiet": true, "steps": 1, "moveCount": 0,
            "moves": [{"x": 0, "z": 0, "direction": "WEST", "step": 0, "result": "ETMF_NO_SPACE"},
                      {"x": 3, "z": 0, "direction": "EAST", "step": 0, "result": "ETMF_NO_SPACE"},
                      {"x": 1, "z": 0, "direction": "NORTH", "step": 0, "result": "ETMF_NO_SPACE"}],
            "destroyed": {}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelRunner, SaysWhatItLookedForWhenANameIsNoLevel) {
    struct Case {
        const char* given;
        const char* error; // what the message starts with
    };
    const Case cases[] = {
        {"levels/mechanics/NoSuchLevel", "level levels/mechanics/NoSuchLevel: looked for "
                                         "levels/mechanics/NoSuchLevel.txt in "},
        {"NoSuchLevel", "level NoSuchLevel: looked for levels/NoSuchLevel.txt in "},
        // Another asset is named, not a level: no ".txt" is tacked on to send the player after a missing file.
        {"tiles/Crate.json", "level tiles/Crate.json: not a level file; levels are \".txt\" files"},
        {"../secret", "level ../secret: not an asset name inside the assets folder"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        LevelRunner::Options options;
        options.level = c.given;
        json outcome;
        std::string error;
        EXPECT_FALSE(LevelRunner::Run(options, outcome, error)) << c.given;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    LevelRunner::Options options;
    options.level = "levels/mechanics/TL__Burn";
    std::shared_ptr<TileLevelDef> level;
    std::shared_ptr<SystemVariables> sys;
    std::string error;
    EXPECT_TRUE(LevelRunner::Load(options, level, sys, error)) << error;
}

} // namespace
