// Every campaign solution replayed through the headless level runner, as the campaign tests do: the whole
// campaign should replay in well under ten seconds.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/LevelRunner.h"
#include "engine/base/Log.h"
#include "tests/support/CampaignFiles.h"

namespace {

void ReplayTheCampaign(benchmark::State& state) {
    engine::LogCapture quiet; // the runner's managers log their start-up
    std::vector<LevelRunner::Options> replays;
    for (const std::string& level : campaign::CampaignLevels()) {
        LevelRunner::Options r;
        r.level = level;
        std::string error;
        if (!LevelRunner::ParseMoves(campaign::Solution(level), r.moves, error)) {
            state.SkipWithError(("unreadable solution of " + level).c_str());
            return;
        }
        replays.push_back(std::move(r));
    }
    if (replays.empty()) {
        state.SkipWithError("no campaign");
        return;
    }
    for (auto _ : state) {
        for (const LevelRunner::Options& r : replays) {
            nlohmann::json outcome;
            std::string error;
            if (!LevelRunner::Run(r, outcome, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            benchmark::DoNotOptimize(outcome);
        }
    }
    state.counters["levels"] = static_cast<double>(replays.size());
}
BENCHMARK(ReplayTheCampaign)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
