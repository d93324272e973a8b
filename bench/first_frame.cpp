// How soon the game shows its first frame: the kindling process is launched on the offscreen GLES
// driver, draws one frame and exits. The whole run (start-up, the boot scene, one rendered frame and
// shutdown) is an upper bound on the time to the first drawn frame, which should stay under 300 ms.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

int RunOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void LaunchToFirstFrame(benchmark::State& state) {
    const std::string dataDir = "/tmp/kindling-bench-first-frame";
    const std::vector<std::string> args = {KINDLING_EXECUTABLE, "--render-offscreen", "--headless", "--frames", "1",
                                           "--data-dir", dataDir};
    for (auto _ : state) {
        if (RunOnce(args) != 0) {
            state.SkipWithError("kindling did not draw its first frame (no offscreen GL here?)");
            return;
        }
    }
}
BENCHMARK(LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
