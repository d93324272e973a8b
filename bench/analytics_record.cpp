// What recording an analytics event costs the game's thread: building "LevelClear" with its three
// parameters and handing it to the client, while collection runs and the client's writer thread appends
// to the events file. Budget: at most 5 us per event; the game's thread never touches the file.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/analytics/Analytics.h"
#include "engine/prefs/DataFolder.h"

namespace {

void RecordLevelClear(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "kindling-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::DataFolder::Set(folder);
    {
        engine::Analytics client; // writes to the data folder's events file
        client.StartDataCollection();
        const std::string levelId = "TL_017_Crossfire";
        int n = 0;
        for (auto _ : state) {
            engine::AnalyticsEvent event("LevelClear");
            event.Add("LevelID", levelId).Add("LevelIndex", 17).Add("Tries", 3);
            benchmark::DoNotOptimize(client.RecordEvent(std::move(event)));
            // The writer is given its time outside the measurement, so the queue never fills.
            if (++n % 500 == 0) {
                state.PauseTiming();
                client.Flush();
                state.ResumeTiming();
            }
        }
        state.counters["dropped"] = static_cast<double>(client.DroppedCount());
    }
    engine::DataFolder::Set({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(RecordLevelClear)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
