// The game and a bare SDL2 + GLES window of the same size (540x960), launched in turns on one Xvfb screen of
// that size, as a player's desktop would show them:
// - first paint: from the launch until the screen shows the bare window's clear, or the game's title (the
//   first frame that holds more than one colour; the frames before it are a plain clear);
// - resident memory once still: read when the screen has not changed for a second, the window still up.
// Each round runs the bare window, the same window drawing one picture through one shader program (what any
// game's first frame costs the driver at the least), then the game; the counters are the medians over the
// rounds. The game should paint its title within 20 ms of the bare window's paint and hold at most 20 MB more.
// Needs Xvfb (skipped without it); the screen is read back through shared memory every millisecond or so,
// which costs the server a copy and the children next to nothing.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kRounds = 5;
constexpr double kStillSeconds = 1.0;
constexpr double kGiveUpSeconds = 15.0;
constexpr double kPaintBudgetMs = 20, kMemoryBudgetMb = 20;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// stdout goes to stdoutFd when it is given, else with stdin and stderr to /dev/null.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int stdoutFd = -1) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Asks the process to quit as a window manager would (SDL turns SIGTERM into its quit event), then makes sure.
void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool Exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

// Resident memory in MB, the kernel's own count.
double ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// One Xvfb screen for the whole run, read back through its root window.
class VirtualScreen {
public:
    ~VirtualScreen() {
        if (image_) {
            XShmDetach(display_, &shm_);
            XDestroyImage(image_);
            shmdt(shm_.shmaddr);
        }
        if (display_) XCloseDisplay(display_);
        Stop(server_);
    }

    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        // -displayfd: the server picks a free display and writes its number; -wr paints the root white, so
        // the bare window's black clear shows as a paint.
        server_ = Spawn({"Xvfb", "-displayfd", "1", "-screen", "0",
                         std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24", "-nolisten", "tcp", "-wr"},
                        {}, fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        while (server_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        if (!display_ || !XShmQueryExtension(display_)) return false;
        const int screen = DefaultScreen(display_);
        image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                 nullptr, &shm_, kWidth, kHeight);
        if (!image_) return false;
        shm_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * kHeight, IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display_, &shm_);
        XSync(display_, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr); // gone once both sides have let go
        return image_->bits_per_pixel == 32;
    }

    const std::string& name() const { return name_; }

    struct Look {
        bool painted = false; // anything but the white root
        bool varied = false;  // more than one colour
        std::size_t digest = 0;
    };
    Look Read() {
        Look look;
        if (!XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes)) return look;
        auto pixel = [&](int x, int y) {
            const char* row = image_->data + std::size_t(y) * image_->bytes_per_line;
            return *reinterpret_cast<const std::uint32_t*>(row + 4 * x) & 0xffffffu;
        };
        const std::uint32_t first = pixel(0, 0);
        std::size_t digest = 1469598103934665603ull;
        // Every other pixel of every other row: text strokes are wider than that.
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                const std::uint32_t p = pixel(x, y);
                look.painted |= p != 0xffffffu;
                look.varied |= p != first;
                digest = (digest ^ p) * 1099511628211ull;
            }
        look.digest = digest;
        return look;
    }

private:
    pid_t server_ = -1;
    Display* display_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    std::string name_;
};

struct Launch {
    bool ok = false;
    double firstPaintMs = 0;
    double residentMb = 0;
};

// Launches the program, times its first paint, waits for the screen to hold still, reads its memory, ends it.
Launch LaunchAndSettle(VirtualScreen& screen, const std::vector<std::string>& args,
                       const std::function<bool(const VirtualScreen::Look&)>& painted) {
    Launch launch;
    const auto start = Clock::now();
    const pid_t pid = Spawn(args, {"DISPLAY=" + screen.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    if (pid <= 0) return launch;
    bool seen = false;
    std::size_t lastDigest = 0;
    auto lastChange = Clock::now();
    while (MsSince(start) < kGiveUpSeconds * 1000) {
        if (Exited(pid)) return launch;
        const VirtualScreen::Look look = screen.Read();
        if (!seen && painted(look)) {
            seen = true;
            launch.firstPaintMs = MsSince(start);
        }
        if (look.digest != lastDigest) {
            lastDigest = look.digest;
            lastChange = Clock::now();
        } else if (seen && MsSince(lastChange) > kStillSeconds * 1000) {
            launch.residentMb = ResidentMb(pid);
            launch.ok = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Stop(pid);
    // The next launch starts on a clear screen.
    for (int i = 0; i < 200 && screen.Read().painted; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return launch;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void TitleBesideBareWindow(benchmark::State& state) {
    VirtualScreen screen;
    if (!screen.Start()) {
        state.SkipWithError("no Xvfb here (apt-get install xvfb)");
        return;
    }
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("kindling-bench-title-" + std::to_string(getpid()))).string();
    // Another build of the game (an older one, to compare) may stand in through KINDLING_BENCH_GAME.
    const char* other = std::getenv("KINDLING_BENCH_GAME");
    const std::vector<std::string> game = {other && *other ? other : KINDLING_EXECUTABLE, "--data-dir", dataDir};
    const std::vector<std::string> bare = {BARE_WINDOW_EXECUTABLE, "--hold"};
    const std::vector<std::string> quad = {BARE_WINDOW_EXECUTABLE, "--hold", "--quad"};
    for (auto _ : state) {
        std::vector<double> gamePaint, barePaint, quadPaint, overPaint, gameMb, bareMb, quadMb, overMb, overQuadMb;
        for (int round = 0; round < kRounds; ++round) {
            const auto painted = [](const VirtualScreen::Look& look) { return look.painted; };
            const Launch b = LaunchAndSettle(screen, bare, painted);
            const Launch q = LaunchAndSettle(screen, quad, painted);
            const Launch g = LaunchAndSettle(screen, game, [](const auto& look) { return look.varied; });
            if (!b.ok || !q.ok || !g.ok) {
                state.SkipWithError(g.ok ? "a bare window never painted" : "the game never showed a still title");
                std::filesystem::remove_all(dataDir);
                return;
            }
            barePaint.push_back(b.firstPaintMs);
            quadPaint.push_back(q.firstPaintMs);
            gamePaint.push_back(g.firstPaintMs);
            overPaint.push_back(g.firstPaintMs - b.firstPaintMs);
            bareMb.push_back(b.residentMb);
            quadMb.push_back(q.residentMb);
            gameMb.push_back(g.residentMb);
            overMb.push_back(g.residentMb - b.residentMb);
            overQuadMb.push_back(g.residentMb - q.residentMb);
        }
        state.counters["game_paint_ms"] = Median(gamePaint);
        state.counters["bare_paint_ms"] = Median(barePaint);
        state.counters["quad_paint_ms"] = Median(quadPaint);
        state.counters["over_bare_paint_ms"] = Median(overPaint);
        state.counters["worst_over_bare_paint_ms"] = *std::max_element(overPaint.begin(), overPaint.end());
        state.counters["game_rss_mb"] = Median(gameMb);
        state.counters["bare_rss_mb"] = Median(bareMb);
        state.counters["quad_rss_mb"] = Median(quadMb);
        state.counters["over_bare_rss_mb"] = Median(overMb);
        state.counters["over_quad_rss_mb"] = Median(overQuadMb);
        // Told in the label rather than skipped, so the figures still show.
        const bool within = Median(overPaint) <= kPaintBudgetMs && Median(overMb) <= kMemoryBudgetMb;
        state.SetLabel(within ? "within budget" : "OVER BUDGET: 20 ms later or 20 MB more than the bare window");
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(TitleBesideBareWindow)->Name("title_beside_bare_window")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
