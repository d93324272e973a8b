// What visibility-driven image loading costs: a loader that has settled, checked each frame (budget
// 0.1 us); a refresh of 200 loaders, with no allocation (budget 50 us); and one picture decoded and made a
// sprite, up to 256 px a side (budget 0.5 ms).
#include <benchmark/benchmark.h>

#include "engine/device/Screen.h"
#include "engine/render/Pictures.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUITypes.h"
#include "tests/support/AllocationCounter.h"
#include "ui/ImageAccessor.h"
#include "ui/ImageLoader.h"
#include "ui/ImageLoaderManager.h"
#include "ui/RegisterUIScreenTypes.h"

using namespace engine;

namespace {

constexpr int kLoaders = 200;

// 200 pictures in a column of 100 px cards, about a fifth of them on a 540 x 960 screen.
struct Column {
    Column() {
        RegisterUITypes();
        RegisterUIScreenTypes();
        Screen::SetSize(540, 960);
        ImageLoaderManager::loaders.clear();
        world.CreateScene("Bench");
        manager = GameObject::Create("Manager")->AddComponent<ImageLoaderManager>();
        manager->borderSize = 0.25f;
        manager->ComputeCanvasRect();
        for (int i = 0; i < kLoaders; ++i) {
            GameObject* obj = GameObject::Create("Card");
            obj->transform()->MakeRect().sizeDelta = {100, 100};
            obj->transform()->SetLocalPosition(Vector3(270, 50 + 110.0f * static_cast<float>(i), 0));
            obj->AddComponent<Image>();
            obj->AddComponent<ImageAccessor>();
            auto* loader = obj->AddComponent<ImageLoader>();
            loader->SetImage(i % 2 ? "tiles/Crate" : "tiles/Rock");
            loader->UpdateImageRequirement();
        }
    }
    ~Column() {
        ImageLoaderManager::loaders.clear();
        Pictures::Clear();
    }
    World world;
    ImageLoaderManager* manager = nullptr;
};

void BM_SettledLoaderFrame(benchmark::State& state) {
    Column column;
    std::vector<ImageLoader*> loaders;
    for (const auto& ref : ImageLoaderManager::loaders) loaders.push_back(ref.Get());
    for (auto _ : state)
        for (ImageLoader* loader : loaders) loader->Tick();
    state.SetItemsProcessed(state.iterations() * kLoaders); // items/s: settled loaders checked per second
}
BENCHMARK(BM_SettledLoaderFrame);

void BM_Refresh200Loaders(benchmark::State& state) {
    Column column;
    const long before = AllocationCount();
    int loaded = 0;
    for (auto _ : state) benchmark::DoNotOptimize(loaded = column.manager->RefreshLoaders());
    const long allocations = AllocationCount() - before;
    state.counters["loaded"] = loaded;
    state.counters["allocs_per_refresh"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Refresh200Loaders)->Unit(benchmark::kMicrosecond);

// A picture from its PNG file, read, checked, decoded and cut into its sprite: a shipped tile (128 x 128),
// the gallery's sign (512 x 224, more pixels than 256 x 256), and two tiles' art drawn at 256 x 256 (made
// with rsvg-convert -w 256 -h 256 from assets/art/tiles/, kept under bench/assets/ as the game ships none
// that large).
void BM_LoadOnePicture(benchmark::State& state, const char* picture, const char* root) {
    RegisterUITypes();
    Resources::SetRoot(root);
    for (auto _ : state) {
        Pictures::Clear();
        benchmark::DoNotOptimize(Pictures::LoadSprite(picture));
    }
    Resources::SetRoot({});
    state.SetLabel(std::to_string(Pictures::LoadTexture(picture) ? Pictures::LoadTexture(picture)->width() : 0) +
                   " px");
    Pictures::Clear();
}
BENCHMARK_CAPTURE(BM_LoadOnePicture, tile128, "tiles/Crate", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadOnePicture, sign512x224, "gallery/Sign_English", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadOnePicture, rock256, "large/Rock", KINDLING_BENCH_ASSETS)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadOnePicture, paperBall256, "large/PaperBall", KINDLING_BENCH_ASSETS)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
