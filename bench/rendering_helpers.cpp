// What the rendering and animation helpers cost: one full-screen grey blend at 540 x 960 (at most 50 us of
// CPU with no allocation on the null back end; at most 3 ms on the offscreen software renderer, the GPU's
// work included), merging 100 quads (at most 1 ms), 200 curve players (at most 50 us a frame) and a look-up
// on a 1,000-point path (at most 0.1 us in at most 12 probes, no allocation).
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "effects/LinearAnimator.h"
#include "effects/ScreenPostProcessing.h"
#include "effects/Spline.h"
#include "engine/app/App.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/AllocationCounter.h"

using engine::GameObject;

namespace {

// The scene comes first because GameObject::Create is given no world to put the object in. The
// blend shares the camera's object, so rendering this world runs it along with that camera.
struct BlendedView {
    engine::World world;
    BlendedView() {
        world.CreateScene("Bench");
        GameObject* obj = GameObject::Create("Camera");
        obj->transform()->SetLocalPosition({0, 0, -10});
        obj->AddComponent<engine::Camera>()->orthographicSize = 5;
        auto* blend = obj->AddComponent<ScreenPostProcessing>();
        blend->intensity = 1;
        blend->material = std::make_shared<engine::Material>(engine::Shader::Find("GreyBlend"), "grey");
    }
};

// Three frames run before the count starts, so what only the first frames set up is neither timed
// nor counted. With waitForGpu set, the one-pixel read-back sits inside the timed loop, and its
// allocations are counted along with the frame's. The counters only report: no figure here makes
// the run fail.
void FullScreenBlend(benchmark::State& state, engine::Graphics& graphics, bool waitForGpu) {
    BlendedView view;
    std::vector<engine::Color32> pixel;
    for (int i = 0; i < 3; ++i) graphics.RenderFrame(view.world);
    const long before = AllocationCount();
    for (auto _ : state) {
        graphics.RenderFrame(view.world);
        if (waitForGpu) graphics.ReadPixels(nullptr, 0, 0, 1, 1, pixel); // the GPU's work counts here
    }
    // Divided as doubles, so a rare allocation still shows: 3 over 1,000 frames gives 0.003, not
    // 0.
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["passes"] = graphics.Stats().passes;
}

void FullScreenBlendNull(benchmark::State& state) {
    engine::Screen::Reset();
    auto graphics = engine::Graphics::Create(engine::Graphics::BE_NULL);
    FullScreenBlend(state, *graphics, false);
}
BENCHMARK(FullScreenBlendNull)->Unit(benchmark::kMicrosecond);

void FullScreenBlendGles(benchmark::State& state) {
    // Must come before Window::Create, since SDL reads the variable when its video starts. The
    // final 1 replaces a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Window::Settings settings;
    settings.offscreen = true;
    settings.width = 540;
    settings.height = 960;
    auto window = engine::Window::Create(settings);
    // A missing window gives null graphics too, so the one check below covers both failures.
    // Declared after the window, graphics is destroyed before it.
    auto graphics = window ? engine::Graphics::Create(engine::Graphics::BE_GLES, window.get()) : nullptr;
    if (!graphics) {
        state.SkipWithError("no offscreen OpenGL ES 3 context on this machine");
        return;
    }
    FullScreenBlend(state, *graphics, true);
}
BENCHMARK(FullScreenBlendGles)->Unit(benchmark::kMicrosecond);

void CombineQuads(benchmark::State& state) {
    std::vector<engine::MeshPart> parts;
    // Lays the quads out as a 10 x 10 grid, so each has a matrix of its own: i = 37 goes to (7,
    // 3). The list is built once, outside the timing.
    for (int i = 0; i < 100; ++i)
        parts.push_back({engine::Mesh::Quad(),
                         engine::Matrix4x4::Translate({static_cast<float>(i % 10), static_cast<float>(i / 10), 0})});
    for (auto _ : state) benchmark::DoNotOptimize(engine::MeshCombiner::Combine(parts, "combined"));
}
BENCHMARK(CombineQuads)->Unit(benchmark::kMicrosecond);

void CurvePlayers(benchmark::State& state) {
    engine::App app{{.headless = true}};
    app.world().CreateScene("Bench");
    for (int i = 0; i < 200; ++i) {
        GameObject* obj = GameObject::Create("player");
        // Kept inactive while the player is filled in, so that switching the object on finds both
        // lists already set.
        obj->SetActive(false);
        auto* player = obj->AddComponent<LinearAnimator>();
        player->animatorSets = {{engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}), 2.0f}};
        // Two entries for each player, one on X and one on scale, so a frame advances 400 of them.
        player->animList = {{0, LinearAnimator::eAnimateAxis::eAA_X, 2.0f, false, true, 0},
                            {0, LinearAnimator::eAnimateAxis::eAA_SCALE, 1.0f, false, true, 0}};
        obj->SetActive(true);
    }
    // One frame goes untimed, so work done only on the first is left out. The step is a fixed 1/60
    // s, however long a frame really takes.
    app.RunFrame(1.0f / 60.0f);
    for (auto _ : state) app.RunFrame(1.0f / 60.0f);
}
BENCHMARK(CurvePlayers)->Unit(benchmark::kMicrosecond);

void SplineLookUp(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    std::vector<engine::Transform*> line;
    for (int i = 0; i < 1000; ++i) {
        GameObject* p = GameObject::Create("p");
        // Uneven spacing, so the proportional first guess is not always right.
        p->transform()->SetPosition({static_cast<float>(i) + 0.4f * static_cast<float>(i % 7), 0, 0});
        line.push_back(p->transform());
    }
    const Spline path(line, 0.5f, false);
    float t = 0;
    int worst = 0;
    const long before = AllocationCount();
    for (auto _ : state) {
        t += 37.3f;
        // Keeps t within the path while carrying the remainder over, so later laps ask for other
        // distances. One subtraction is enough: t was at most totalLength before the step, and
        // 37.3 is far less than a path whose points reach x = 1001.
        if (t > path.totalLength) t -= path.totalLength;
        benchmark::DoNotOptimize(path.GetLinearPointOnPath(t));
        // Read straight after its look-up and kept as a maximum, because the target of 12 probes
        // holds for a single look-up and an average would hide a bad one.
        worst = std::max(worst, path.lastProbes());
    }
    state.counters["worst_probes"] = worst;
    // A total over the whole run, not a figure per look-up.
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}
// With no Unit the library reports nanoseconds, so the 0.1 us target reads as 100.
BENCHMARK(SplineLookUp);

} // namespace

BENCHMARK_MAIN();
