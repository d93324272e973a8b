// What the puzzle costs on a full board: a 10 x 12 level with 60 simulated tiles, 30 of them burning with
// the widest heat reach (range 3), should take at most 20 us per fixed step and allocate nothing in it; building
// that level from its definition, tile templates included, should take at most 2 ms.
#include <memory>

#include <benchmark/benchmark.h>

#include "audio/RegisterAudioTypes.h"
#include "data/SystemVariables.h"
#include "data/TileDatabase.h"
#include "data/TileLevelDef.h"
#include "effects/RegisterEffectsTypes.h"
#include "engine/anim/Animator.h"
#include "engine/particles/RegisterParticleTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "puzzle/PuzzleModule.h"
#include "puzzle/TileLevel.h"
#include "tests/support/AllocationCounter.h"

namespace {

using eCellType = TileDefCell::eCellType;

struct Board {
    engine::World world;
    TileLevel* level = nullptr;
    std::shared_ptr<TileLevelDef> def = std::make_shared<TileLevelDef>();
    bool ok = false;

    Board() {
        PuzzleModule::Register();
        RegisterEffectsTypes(); // the shipped tile templates carry the fire's presentation
        RegisterAudioTypes();   // and the trigger that counts each fire for the fire sound
        engine::RegisterAnimTypes();
        engine::RegisterParticleTypes();
        world.CreateScene("Bench");
        auto sys = std::make_shared<SystemVariables>();
        TileDatabase db;
        if (!SystemVariables::Load("settings/SystemVariables.json", *sys) ||
            !TileDatabase::Load("tiles/TileDatabase.json", db))
            return;
        // The board alone: nothing subscribes to its reports, as in the puzzle's own tests.
        engine::GameObject* levelObj = engine::GameObject::Create("TileLevel");
        level = levelObj->AddComponent<TileLevel>();
        level->tileLevelRoot = engine::GameObject::Create("TileLevelRoot", levelObj->transform());
        level->sys = sys;

        auto grass = db.Find("tiles/Grass.json");
        auto candleDef = db.Find("tiles/Candle.json");
        auto rock = db.Find("tiles/Rock.json");
        if (!grass || !candleDef || !rock) return;
        auto wideCandle = std::make_shared<TileDef>(*candleDef);
        wideCandle->burnRange = 3;
        def->assetName = "levels/bench";
        def->InitialiseTiles(10, 12, 1);
        // Every other cell holds an item, burning and unlit in turn: 60 items, 30 of them candles.
        int placed = 0;
        for (int z = 0; z < 12; ++z) {
            for (int x = 0; x < 10; ++x) {
                TileDefCell& cell = *def->CellAt(x, 0, z);
                cell[eCellType::C_BASE] = grass;
                if ((x + z) % 2 == 0)
                    cell[eCellType::C_ITEM] = (placed++ % 2 == 0) ? std::shared_ptr<const TileDef>(wideCandle) : rock;
            }
        }
        ok = true;
    }
};

void FixedStepOnAFullBoard(benchmark::State& state) {
    Board b;
    if (!b.ok) {
        state.SkipWithError("the settings or tile definitions were refused");
        return;
    }
    b.level->CreateLevel(b.def);
    if (b.level->activeTiles.size() != 60) {
        state.SkipWithError("the board does not hold 60 simulated tiles");
        return;
    }
    for (int i = 0; i < 50; ++i) b.level->RunFixedStep(); // past the first ignitions and queue growth
    long allocations = 0;
    long steps = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        b.level->RunFixedStep();
        allocations += AllocationCount() - before;
        ++steps;
    }
    state.counters["allocations_per_step"] =
        steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    if (allocations != 0) state.SkipWithError("the fixed step allocated");
}
BENCHMARK(FixedStepOnAFullBoard)->Unit(benchmark::kMicrosecond);

void BuildAFullBoard(benchmark::State& state) {
    Board b;
    if (!b.ok) {
        state.SkipWithError("the settings or tile definitions were refused");
        return;
    }
    b.level->CreateLevel(b.def); // reads and checks the templates once, as the first level of a session does
    for (auto _ : state) {
        b.level->CreateLevel(b.def);
        state.PauseTiming();
        b.level->ClearLevel();
        b.world.EndOfFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildAFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
