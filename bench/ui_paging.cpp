// What paging and snapping add to a scroll view's frame: one frame (fixed steps, Update, LateUpdate) of a
// gliding scroll view alone, then with a GridMover's travellers gliding it and with a ScrollGridSnap
// gliding it. Each must add at most 5 us to the view's own frame and allocate nothing.
#include <benchmark/benchmark.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/AllocationCounter.h"
#include "ui/GridMover.h"
#include "ui/ScrollGridSnap.h"

namespace {

enum eKind {
    K_VIEW_ALONE,
    K_GRID_MOVER,
    K_GRID_SNAP
};

engine::GameObject* MakeView(int rows) {
    engine::GameObject* view = engine::GameObject::Create("view");
    view->SetActive(false);
    view->transform()->MakeRect().sizeDelta = {800, 300};
    engine::GameObject* content = engine::GameObject::Create("content", view->transform());
    content->transform()->MakeRect().sizeDelta = {3200, 300.0f * static_cast<float>(rows)};
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {800, 300};
    grid->constraint = engine::GridLayoutGroup::CO_FIXED_ROW_COUNT;
    grid->constraintCount = rows;
    for (int i = 0; i < 4 * rows; ++i)
        engine::GameObject::Create("cell", content->transform())->transform()->MakeRect();
    view->AddComponent<engine::ScrollRect>()->content = content;
    return view;
}

void Frame(engine::World& world) {
    engine::Time::BeginFrame(1.0f / 60.0f);
    while (engine::Time::ConsumeFixedStep()) {
        engine::Time::EnterFixedStep();
        world.FixedUpdate();
        engine::Time::ExitFixedStep();
    }
    world.Update();
    world.LateUpdate();
}

void PagedView(benchmark::State& state) {
    const auto kind = static_cast<eKind>(state.range(0));
    engine::World world;
    world.CreateScene("Bench");
    engine::GameObject* view = MakeView(kind == K_GRID_MOVER ? 3 : 1);
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    GridMover* mover = kind == K_GRID_MOVER ? view->AddComponent<GridMover>() : nullptr;
    ScrollGridSnap* snap = kind == K_GRID_SNAP ? view->AddComponent<ScrollGridSnap>() : nullptr;
    view->SetActive(true);
    world.RunPendingStarts();
    for (int i = 0; i < 10; ++i) Frame(world);
    long frames = 0, allocations = 0, moving = 0;
    engine::RectData& content = *view->transform()->GetChild(0)->rect();
    for (auto _ : state) {
        const float x = content.anchoredPosition.x;
        // Every 90 frames it sets off again, so something glides all the time.
        if (frames % 90 == 0) {
            const bool forward = (frames / 90) % 2 == 0;
            if (mover) mover->Set(forward ? 10 : 1, false);
            else if (snap) forward ? snap->NextScreen() : snap->PreviousScreen();
            else scroll->SetVelocity({forward ? -3000.0f : 3000.0f, 0});
        }
        const long before = AllocationCount();
        Frame(world);
        allocations += AllocationCount() - before;
        moving += content.anchoredPosition.x != x;
        ++frames;
    }
    // The share of frames in which the content moved: the glides really run.
    state.counters["moving_share"] = static_cast<double>(moving) / static_cast<double>(frames);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(PagedView)
    ->Arg(K_VIEW_ALONE)
    ->Arg(K_GRID_MOVER)
    ->Arg(K_GRID_SNAP)
    ->ArgNames({"view0_mover1_snap2"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
