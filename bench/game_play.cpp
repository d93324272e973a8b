// A whole level played headless through scripted touches, from the title screen to the success screen: the
// title's play button, the level list behind the overlay, the level's button, the fly-in and the goal panel's
// intro, one drag, the fire, the finishing delay. At 1/60 s a frame that is about eight seconds of game time;
// it should take at most 0.5 s of wall time (start-up to the title is not counted).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"
#include "tests/support/HeadlessGame.h"

namespace {

constexpr double kWallBudgetSeconds = 0.5;

void BM_PlayLevelFromTitleToSuccess(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kindling-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    engine::DataFolder::Set(pattern);
    engine::LogCapture quiet; // the game's log lines would drown the results
    double worst = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(std::filesystem::path(pattern) / "prefs.json");
        engine::DataFolder::Set(pattern);
        auto game = std::make_unique<HeadlessGame>();
        std::string why;
        if (!game->Start(why) || !game->StartToTitle()) {
            state.SkipWithError(("the game did not reach the title: " + why).c_str());
            break;
        }
        const int startFrame = game->app->FramesRun();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        bool won = game->PlayLevel(HeadlessGame::kSpark);
        if (won) {
            game->Drag(0, 0, TileDef::eDirection::EAST, 0.2f);
            won = game->RunUntilState(GameManager::eState::ES_GAME_SUCCESS, 900);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        frames = game->app->FramesRun() - startFrame;
        game.reset();
        quiet.Clear();
        state.ResumeTiming();
        if (!won) {
            state.SkipWithError("the level was not won");
            break;
        }
        worst = std::max(worst, seconds);
    }
    engine::DataFolder::Set({});
    std::filesystem::remove_all(pattern);
    state.counters["frames"] = frames;
    state.counters["worst_s"] = worst;
    if (worst > kWallBudgetSeconds) state.SkipWithError("a play took more than 0.5 s of wall time");
}
BENCHMARK(BM_PlayLevelFromTitleToSuccess)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
