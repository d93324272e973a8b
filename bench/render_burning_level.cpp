// What one frame of a burning level costs the CPU: a 10 x 12 board with 60 items, 30 of them candles
// burning with the widest heat reach, built from the real tile templates (pictures, fire, smoke and
// smoulder particles, animators) and shown as `kindling --level` shows it (main camera, spark pool). The
// fire runs for a few seconds first; then each iteration is one whole frame through the app's phases
// (fixed steps, tweens, animation, particles, late update) and the renderer's submission. The frame should
// take at most 1 ms in at most 10 draw calls. On GLES (SDL's offscreen driver, when it starts) the GPU's
// own work and the buffer swap are finished outside the timed part.
#include <chrono>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "app/LevelView.h"
#include "data/SystemVariables.h"
#include "data/TileDatabase.h"
#include "data/TileLevelDef.h"
#include "engine/app/App.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TilePresentation.h"
#include "puzzle/TweenTilePresentation.h"
#include "tests/support/AllocationCounter.h"

namespace {

using eCellType = TileDefCell::eCellType;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 10, kDepth = 12;
constexpr int kMaxDrawCalls = 10;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmFrames = 180; // three seconds: tiles have flown in, fires have caught and settled

// The board of the puzzle benchmark: grass everywhere, an item on every other cell, candles (heat reach 3)
// and rocks in turn.
std::shared_ptr<TileLevelDef> BurningBoard() {
    TileDatabase db;
    if (!TileDatabase::Load("tiles/TileDatabase.json", db)) return nullptr;
    auto grass = db.Find("tiles/Grass.json");
    auto candleDef = db.Find("tiles/Candle.json");
    auto rock = db.Find("tiles/Rock.json");
    if (!grass || !candleDef || !rock) return nullptr;
    auto wideCandle = std::make_shared<TileDef>(*candleDef);
    wideCandle->burnRange = 3;
    auto def = std::make_shared<TileLevelDef>();
    def->assetName = "levels/bench";
    def->InitialiseTiles(kWidth, kDepth, 1);
    int placed = 0;
    for (int z = 0; z < kDepth; ++z)
        for (int x = 0; x < kWidth; ++x) {
            TileDefCell& cell = *def->CellAt(x, 0, z);
            cell[eCellType::C_BASE] = grass;
            if ((x + z) % 2 == 0)
                cell[eCellType::C_ITEM] = (placed++ % 2 == 0) ? std::shared_ptr<const TileDef>(wideCandle) : rock;
        }
    return def;
}

struct Game {
    TweenTilePresentation tweens; // tiles fly in and slide, as in a window
    std::unique_ptr<engine::App> app;
    TileLevel* level = nullptr;
    double renderSeconds = 0; // inside the Render phase, summed over timed frames

    Game(engine::Graphics& graphics) {
        GameModules::RegisterTypes();
        TilePresentation::Install(&tweens);
        app = std::make_unique<engine::App>(
            engine::App::Settings{.headless = true, .frameTime = kFrameTime, .frames = -1});
        EngineModules::PlugInto(*app);
        app->SetPhase(engine::FramePhase::Render, [this, &graphics] {
            const Clock::time_point start = Clock::now();
            graphics.RenderFrame(app->world());
            renderSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        });
        app->world().CreateScene("Level");
        auto sys = std::make_shared<SystemVariables>();
        auto def = BurningBoard();
        if (!def || !SystemVariables::Load("settings/SystemVariables.json", *sys)) return;
        level = LevelView::Show(std::move(def), std::move(sys));
    }
    ~Game() {
        app.reset();
        TilePresentation::Install(nullptr);
    }
    int Burning() const {
        int n = 0;
        for (const auto& tile : level->activeTiles)
            if (tile && tile->isBurning) ++n;
        return n;
    }
};

// present: a wait for the GPU and the back end's swap, after each timed frame and outside its time.
void Run(benchmark::State& state, engine::Graphics& graphics, void (*present)(engine::Graphics&)) {
    Game game(graphics);
    if (!game.level) {
        state.SkipWithError("the settings, tile definitions or level templates were refused");
        return;
    }
    if (game.level->activeTiles.size() != 60) {
        state.SkipWithError("the board does not hold 60 simulated tiles");
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i) {
        game.app->RunFrame(kFrameTime);
        if (present) present(graphics);
    }
    game.renderSeconds = 0;
    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        game.app->RunFrame(kFrameTime);
        ++frames;
        if (present) {
            state.PauseTiming();
            present(graphics);
            state.ResumeTiming();
        }
    }
    const long allocations = AllocationCount() - before;
    const engine::Graphics::FrameStats& stats = graphics.Stats();
    const double perFrame = frames ? 1.0 / static_cast<double>(frames) : 0.0;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["renderers"] = stats.renderers;
    state.counters["culled"] = stats.culled;
    state.counters["vertices"] = stats.vertices;
    state.counters["burning_tiles"] = game.Burning();
    state.counters["render_us"] = game.renderSeconds * 1e6 * perFrame;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) * perFrame;
    if (game.Burning() < 30) state.SkipWithError("fewer than 30 tiles were burning");
    else if (stats.drawCalls > kMaxDrawCalls) state.SkipWithError("the burning level took more than 10 draw calls");
}

void BurningLevelFrameNull(benchmark::State& state) {
    engine::Screen::Reset();
    engine::Screen::SetSize(540, 960);
    auto graphics = engine::Graphics::Create(engine::Graphics::BE_NULL);
    Run(state, *graphics, nullptr);
}
BENCHMARK(BurningLevelFrameNull)->Unit(benchmark::kMicrosecond);

void BurningLevelFrameGles(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Window::Settings settings;
    settings.offscreen = true;
    auto window = engine::Window::Create(settings);
    auto graphics = window ? engine::Graphics::Create(engine::Graphics::BE_GLES, window.get()) : nullptr;
    if (!graphics) {
        state.SkipWithError("no offscreen OpenGL ES 3 context on this machine");
        return;
    }
    Run(state, *graphics, [](engine::Graphics& g) {
        static std::vector<engine::Color32> pixel;
        g.ReadPixels(nullptr, 0, 0, 1, 1, pixel); // waits for the GPU
        g.Present();
    });
}
BENCHMARK(BurningLevelFrameGles)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
