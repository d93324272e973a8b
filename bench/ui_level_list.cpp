// What the level list costs a frame: a scaled canvas with a masked scroll view whose content is a grid of
// 60 level buttons (a sliced panel, a number label and a lock badge each) under a size fitter. Laying it
// out, casting the pointer and drawing it should take at most 1 ms, and a steady frame must not allocate.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPictures.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

// Answers true for every name, so a sprite other than level_panel gets 32 x 32 with no border.
// Only level_panel has the 24 px border that its sliced image is cut by.
bool Pictures(std::string_view name, UIPictures::Metrics& out) {
    out.size = name == "level_panel" ? Vector2{128, 128} : Vector2{32, 32};
    out.border = name == "level_panel" ? Vector4{24, 24, 24, 24} : Vector4{};
    return true;
}

// The parent must not be null. With equal anchors the size is the rect's own; with anchors {0, 0}
// to {1, 1} it is added to the parent's, so {-20, -20} in a 180 x 180 button leaves 160 x 160.
GameObject* Child(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
    GameObject* obj = GameObject::Create(name, parent->transform());
    RectData& r = obj->transform()->MakeRect();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.sizeDelta = size;
    return obj;
}

// The library may call this several times with growing iteration counts, so each call builds its
// own world. Only the loop over state is timed.
void LevelListFrame(benchmark::State& state) {
    Screen::SetSize(1080, 2340);
    UIPictures::SetSource(&Pictures);
    World world;
    world.CreateScene("Bench");
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::SM_SCALE_WITH_SCREEN_SIZE;
    scaler->referenceResolution = {1080, 1920};
    root->AddComponent<GraphicRaycaster>();

    GameObject* view = Child("LevelList", root, {0, 0}, {1, 1}, {-80, -400});
    view->AddComponent<Image>()->color = Color(0, 0, 0, 0.3f);
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Child("Content", view, {0, 1}, {1, 1}, {0, 0});
    // The pivot sits on the top edge, where the content is anchored, so the height the fitter sets
    // grows downwards.
    content->transform()->rect()->pivot = {0.5f, 1};
    scroll->content = content;
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {180, 180};
    grid->spacing = {40, 40};
    grid->constraint = GridLayoutGroup::CO_FIXED_COLUMN_COUNT;
    // 60 buttons in 4 columns make 15 rows: 15 * 180 + 14 * 40 + 2 * 40 = 3340 units high, more
    // than the view shows, so the mask has rows to clip.
    grid->constraintCount = 4;
    grid->childAlignment = LayoutGroup::AL_UPPER_CENTER;
    grid->paddingTop = grid->paddingBottom = 40;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FM_PREFERRED_SIZE;
    // Declared outside the loop because every button's listener keeps a reference to it.
    int clicks = 0;
    for (int i = 0; i < 60; ++i) {
        GameObject* button = Child("Level", content, {0, 1}, {0, 1}, {180, 180});
        auto* panel = button->AddComponent<Image>();
        panel->sprite = "level_panel";
        panel->imageType = Image::IT_SLICED;
        button->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
        auto* number = Child("Number", button, {0, 0}, {1, 1}, {-20, -20})->AddComponent<Label>();
        number->text = std::to_string(i + 1);
        number->fontSize = 64;
        number->horizontal = HorizontalAlign::Center;
        number->vertical = VerticalAlign::Middle;
        // The label lies over the panel; leaving it out of the raycast lets the pointer hit the
        // button's own image.
        number->raycastTarget = false;
        auto* lock = Child("Lock", button, {1, 0}, {1, 0}, {48, 48})->AddComponent<Image>();
        lock->sprite = "lock";
        lock->raycastTarget = false;
        // The badge is hidden for i = 0 to 20, levels 1 to 21, and shown on the other 39.
        lock->gameObject()->SetActive(i > 20);
    }
    // A finger resting on the list, as while the player reads it.
    Input::FingerDown(1, {540, 1200});
    const float frame = 1.0f / 60.0f;
    // The order matters: time and input are renewed before anything reads them, and the layout
    // runs last so that it takes in what Update and LateUpdate changed.
    auto runFrame = [&] {
        Time::BeginFrame(frame);
        Input::BeginFrame();
        EventSystem::Process();
        world.Update();
        world.LateUpdate();
        UILayout::Run();
    };
    // These frames must come before the first count, or their one-time allocations would fail the
    // check below.
    for (int i = 0; i < 10; ++i) runFrame(); // glyphs rendered, layouts cached, storage grown

    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        runFrame();
        ++frames;
    }
    // Taken before the counters are filled in, since adding entries to their map can allocate.
    const long allocations = AllocationCount() - before;
    state.counters["quads"] = static_cast<double>(UILayout::DrawList().Quads().size());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    // Tests the total and not the mean, so a single allocation in 10,000 frames fails too.
    if (allocations != 0) state.SkipWithError("a steady UI frame allocated");
    // The source outlives this function's world, so it is taken back here; the next call sets it
    // again.
    UIPictures::SetSource(nullptr);
}
BENCHMARK(LevelListFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
