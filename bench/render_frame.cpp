// What a rendered frame of a level costs the CPU: a 10 x 12 board of sprites (ground everywhere, walls
// and items on a third of the cells, cut from one picture sheet, under tile objects as the level builds
// them) plus a backdrop, drawn by one orthographic camera. The frame's submission should take at most
// 1 ms in at most 10 draw calls, and a steady frame must not allocate. On the null back end the GPU
// does nothing; on GLES (SDL's offscreen driver, when it starts) the GPU's own work is left out by
// finishing it outside the timed part.
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

constexpr int kWidth = 10, kDepth = 12;
constexpr int kMaxDrawCalls = 10;

struct Level {
    World world;
    std::vector<std::shared_ptr<Sprite>> keep;

    Level() {
        world.CreateScene("Bench");
        SortingLayers::Set({"Background", "Default", "Foreground"});
        GameObject* camObj = GameObject::Create("Camera");
        camObj->transform()->SetPosition({0, 1, -50});
        camObj->AddComponent<Camera>()->orthographicSize = 9.8f;

        auto sheet = std::make_shared<Texture>("tiles", 512, 512);
        sheet->Fill({200, 160, 90, 255});
        const char* names[] = {"Grass", "DryGrass", "Earth", "Crate", "Rock", "Candle", "Bomb", "WallH", "WallV"};
        std::vector<std::shared_ptr<Sprite>> kinds;
        for (int i = 0; i < 9; ++i)
            kinds.push_back(Sprite::Create(names[i], sheet, Rect(float(i % 4) * 128, float(i / 4) * 128, 128, 128),
                                           {0.5f, 0.5f}, 128));
        auto backdrop = Sprite::Create("Backdrop", std::make_shared<Texture>("backdrop", 64, 64), 4);
        keep = kinds;
        keep.push_back(backdrop);
        Place(GameObject::Create("Backdrop"), backdrop, "Background", 0);

        // The level's root stands so that cell (x, z) is drawn at (0.5 - width/2 + x, depth/2 - 1 - z).
        GameObject* root = GameObject::Create("Level");
        root->transform()->SetPosition({0.5f - kWidth / 2.0f, kDepth / 2.0f - 1.0f, 0});
        for (int z = 0; z < kDepth; ++z)
            for (int x = 0; x < kWidth; ++x) {
                const int cell = z * kWidth + x;
                AddTile(root, x, z, kinds[static_cast<std::size_t>(cell % 3)], 0);
                if (cell % 3 == 0) AddTile(root, x, z, kinds[static_cast<std::size_t>(3 + cell % 4)], 2);
                if (cell % 4 == 1) AddTile(root, x, z, kinds[static_cast<std::size_t>(7 + cell % 2)], 1);
            }
    }
    static void Place(GameObject* obj, std::shared_ptr<Sprite> sprite, const char* layer, int order) {
        auto* r = obj->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingLayerName = layer;
        r->sortingOrder = order;
    }
    // A tile object with its picture on a child, as tile templates are made.
    static void AddTile(GameObject* root, int x, int z, std::shared_ptr<Sprite> sprite, int order) {
        GameObject* tile = GameObject::Create("Tile", root->transform());
        tile->transform()->SetLocalPosition({float(x), float(-z), 0});
        Place(GameObject::Create("Picture", tile->transform()), std::move(sprite), "Default", order);
    }
};

void Run(benchmark::State& state, Graphics& graphics, Level& level, bool finishOutsideTiming) {
    std::vector<Color32> pixel;
    for (int i = 0; i < 3; ++i) graphics.RenderFrame(level.world); // warm: storage, GPU copies
    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        graphics.RenderFrame(level.world);
        ++frames;
        if (finishOutsideTiming) {
            state.PauseTiming();
            graphics.ReadPixels(nullptr, 0, 0, 1, 1, pixel); // waits for the GPU
            state.ResumeTiming();
        }
    }
    const long allocations = AllocationCount() - before;
    const Graphics::FrameStats& stats = graphics.Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["sprites"] = stats.renderers;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    if (stats.drawCalls > kMaxDrawCalls) state.SkipWithError("the level took more than 10 draw calls");
    if (!finishOutsideTiming && allocations != 0) state.SkipWithError("a steady frame allocated");
}

void RenderLevelNull(benchmark::State& state) {
    Screen::Reset();
    Level level;
    auto graphics = Graphics::Create(Graphics::BE_NULL);
    Run(state, *graphics, level, false);
}
BENCHMARK(RenderLevelNull)->Unit(benchmark::kMicrosecond);

void RenderLevelGles(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window::Settings settings;
    settings.offscreen = true;
    auto window = Window::Create(settings);
    auto graphics = window ? Graphics::Create(Graphics::BE_GLES, window.get()) : nullptr;
    if (!graphics) {
        state.SkipWithError("no offscreen OpenGL ES 3 context on this machine");
        return;
    }
    Level level;
    Run(state, *graphics, level, true);
}
BENCHMARK(RenderLevelGles)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
