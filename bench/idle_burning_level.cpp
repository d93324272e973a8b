// What a burning level costs in a window: the game on the offscreen driver at the first campaign level,
// whose candle burns for ever, measured for 3 s of the clock. It should draw about 60 frames a second;
// CPU per frame is the process's own time (every thread, Mesa's software renderer included) over the
// frames drawn. The front end's own cost of a burning frame is bench_render_burning_level's.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/WindowedGame.h"
#include "engine/base/Log.h"

namespace {

constexpr double kSeconds = 3.0;

void BurningLevel(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        WindowedGame game(0);
        std::string why;
        if (!game.Start(why) || !game.ReachLevel(0, why)) {
            state.SkipWithError(("the level never began: " + why).c_str());
            return;
        }
        const WindowedGame::Sample s = game.Measure(kSeconds);
        state.counters["frames_drawn_per_s"] = s.framesDrawn / s.wallSeconds;
        state.counters["cpu_ms_per_frame"] = s.framesDrawn ? 1000.0 * s.cpuSeconds / s.framesDrawn : 0;
        state.counters["cpu_pct_of_core"] = 100.0 * s.CpuShare();
        if (s.framesDrawn / s.wallSeconds < 50)
            state.SkipWithError("a burning level drew fewer than 50 frames a second");
    }
}
BENCHMARK(BurningLevel)->Name("idle_burning_level")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
