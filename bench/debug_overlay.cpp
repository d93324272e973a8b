// What the debug overlay costs the CPU each frame, headless: the shipped main scene at its title with the
// debug screen open on its pools' page (time-scale buttons, options button, the page's labels and buttons,
// the GUI frame-rate readout). Each iteration is one overlay frame: the input fed to the GUI library, every
// GUI pass, and its lists turned into the renderer's draw list. Budget: 0.3 ms.
#include <memory>

#include <benchmark/benchmark.h>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "core/Global.h"
#include "engine/app/App.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/time/Time.h"

namespace {

void OverlayFrameHeadless(benchmark::State& state) {
    GameModules::RegisterTypes();
    engine::App app({.headless = true, .frameTime = 1.0f / 60.0f, .frames = -1});
    EngineModules::PlugInto(app);
    app.world().SetSceneBuilder(engine::SceneFile::Builder());
    if (!app.world().LoadSceneNow("Main")) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    engine::GameObject* debug = engine::GameObject::Find("Debug");
    engine::Transform* screen = debug ? debug->transform()->Find("DebugScreen") : nullptr;
    if (!screen) {
        state.SkipWithError("the main scene has no debug screen");
        return;
    }
    screen->gameObject()->SetActive(true);
    Global::optionsIndex = 1;
    for (int i = 0; i < 60; ++i) app.RunFrame(1.0f / 60.0f);
    if (!engine::DebugGui::HasContent()) {
        state.SkipWithError("the overlay drew nothing");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine::Time::BeginFrame(1.0f / 60.0f);
        engine::Input::BeginFrame();
        state.ResumeTiming();
        engine::DebugGui::Frame();
    }
    state.counters["vertices"] = static_cast<double>(engine::DebugGui::Draws().Vertices().size());
}
BENCHMARK(OverlayFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
