// How soon the game shows its first frame: the kindling process is launched on the offscreen GLES driver,
// draws one frame and exits, and so is a bare SDL2 + GLES window that only clears and swaps once. The whole
// run (start-up, the scenes, one rendered frame, shutdown) is an upper bound on the time to the first drawn
// frame, which should stay under 300 ms and within 10 ms of the bare window's. Each run is measured by the
// clock and by the child's own CPU time (user and system, every thread), which a loaded machine skews less.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

constexpr int kRuns = 15;

struct Run {
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
};

Run RunOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
    };
    run.cpuMs = ms(use.ru_utime) + ms(use.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The best of the runs: what start-up costs when the machine lets it.
bool Best(const std::vector<std::string>& args, Run& best) {
    for (int i = 0; i < kRuns; ++i) {
        const Run r = RunOnce(args);
        if (!r.ok) return false;
        if (i == 0 || r.wallMs < best.wallMs) best.wallMs = r.wallMs;
        if (i == 0 || r.cpuMs < best.cpuMs) best.cpuMs = r.cpuMs;
    }
    best.ok = true;
    return true;
}

// Argument 0: frames; 1 is the root scene's frame, and the title shows in the fourth, once the sound bank has
// loaded. Argument 1: 1 runs as in a window (real time, the sound card opened), 0 headless (frames at once).
void LaunchToFirstFrame(benchmark::State& state) {
    std::vector<std::string> game = {KINDLING_EXECUTABLE, "--render-offscreen",
                                     "--frames",          std::to_string(state.range(0)),
                                     "--data-dir",        "/tmp/kindling-bench-first-frame"};
    if (state.range(1) == 0) game.push_back("--headless");
    const std::vector<std::string> bare = {BARE_WINDOW_EXECUTABLE};
    for (auto _ : state) {
        Run g, b;
        if (!Best(bare, b)) {
            state.SkipWithError("the bare window did not start (no offscreen GL here?)");
            return;
        }
        if (!Best(game, g)) {
            state.SkipWithError("kindling did not draw its first frame");
            return;
        }
        state.counters["game_ms"] = g.wallMs;
        state.counters["bare_window_ms"] = b.wallMs;
        state.counters["over_bare_ms"] = g.wallMs - b.wallMs;
        state.counters["game_cpu_ms"] = g.cpuMs;
        state.counters["bare_window_cpu_ms"] = b.cpuMs;
        state.counters["over_bare_cpu_ms"] = g.cpuMs - b.cpuMs;
    }
}
BENCHMARK(LaunchToFirstFrame)
    ->Name("launch_to_first_frame")
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
