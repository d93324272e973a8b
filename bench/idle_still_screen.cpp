// What a still screen costs: the game in a window on the offscreen driver, settled at the title and then at a
// level with nothing burning, each measured for 3 s of the clock. CPU is the process's own time over the
// clock's (a share of one core, every thread counted); it should stay within 1 % of a core, with no frame
// drawn once the screen has settled.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/WindowedGame.h"
#include "engine/base/Log.h"

namespace {

constexpr double kSeconds = 3.0;
constexpr double kCpuBudget = 0.01;
// A campaign level with nothing burning at its start and no drag hint.
constexpr int kStillLevel = 9;

void Report(benchmark::State& state, const WindowedGame::Sample& s, const char* where) {
    state.counters["cpu_pct_of_core"] = 100.0 * s.CpuShare();
    state.counters["frames_drawn"] = s.framesDrawn;
    state.counters["frames_run"] = s.framesRun;
    if (s.CpuShare() > kCpuBudget || s.framesDrawn > 0)
        state.SkipWithError((std::string(where) + ": over budget (1 % of a core, no frame drawn): " +
                             std::to_string(100.0 * s.CpuShare()) + " %, " + std::to_string(s.framesDrawn) + " drawn")
                                .c_str());
}

void StillTitle(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        WindowedGame game(0);
        std::string why;
        if (!game.Start(why) ||
            !game.StepUntil(
                [&] { return game.gm() && game.gm()->state == GameManager::eState::ES_TITLE_SCREEN && game.Idle(); },
                20)) {
            state.SkipWithError(("the title never settled: " + why).c_str());
            return;
        }
        Report(state, game.Measure(kSeconds), "the title");
    }
}
BENCHMARK(StillTitle)->Name("idle_still_screen/title")->Unit(benchmark::kMillisecond)->Iterations(1);

void StillLevel(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        WindowedGame game(kStillLevel);
        std::string why;
        if (!game.Start(why) || !game.ReachLevel(kStillLevel, why) ||
            !game.StepUntil([&] { return game.Idle(); }, 20)) {
            state.SkipWithError(("the level never settled: " + why).c_str());
            return;
        }
        Report(state, game.Measure(kSeconds), "the level");
    }
}
BENCHMARK(StillLevel)->Name("idle_still_screen/level")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
