// What a screen of labels costs to lay out: 60 short labels (buttons, counters, titles; some Cyrillic and
// Chinese, some with size and colour tags) laid out again unchanged, as every frame does, which must not
// allocate; laid out from scratch with their glyphs already in the atlas, as after a language change; and
// from scratch into an empty atlas, as the first screen after start-up.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

// Sizes both the labels and their layouts, which LayOut pairs by index.
constexpr int kLabels = 60;

struct Label {
    std::string text;
    TextSettings settings;
};

// Builds the same labels at each call. The 17 texts repeat, and from the second round on the index
// is appended, so no two labels are equal: i = 17 gives "Play 17".
std::vector<Label> Screen(const std::shared_ptr<Font>& font) {
    static const char* const texts[] = {
        "Play",         "Options",
        "Level 12",     "<size=28>Well done!</size>",
        "Moves: 7",     "Retry",
        "Back",         "Sound",
        "Music",        "Уровень 3",
        "Настройки",    "开始游戏",
        "第十二关",     "<color=#FFCC00>★ 3</color>",
        "Skip",         "Rate this level",
        "Sparks: 1250",
    };
    std::vector<Label> labels;
    for (int i = 0; i < kLabels; ++i) {
        Label label;
        label.text = texts[i % std::size(texts)];
        if (i >= static_cast<int>(std::size(texts))) label.text += " " + std::to_string(i);
        label.settings.font = font;
        // Sizes run 18, 24, 30 and change in step with the alignment below, whose cast needs the
        // values 0 to 2 to exist in the enum.
        label.settings.fontSize = 18 + (i % 3) * 6;
        label.settings.horizontal = static_cast<HorizontalAlign>(i % 3);
        label.settings.vertical = VerticalAlign::Middle;
        // Four columns 200 apart and rows 50 apart, so the 180 x 44 boxes never overlap; the last,
        // i = 59, starts at (600, 700).
        label.settings.rect = Rect(static_cast<float>(i % 4) * 200, static_cast<float>(i / 4) * 50, 180, 44);
        labels.push_back(std::move(label));
    }
    return labels;
}

// Needs at least as many layouts as labels. Label i must meet the same layout at each call, or the
// unchanged case would not be measured. The sum of quads gives the caller a result to keep alive.
std::size_t LayOut(std::vector<std::unique_ptr<TextLayout>>& layouts, const std::vector<Label>& labels) {
    std::size_t quads = 0;
    for (std::size_t i = 0; i < labels.size(); ++i)
        quads += layouts[i]->Layout(labels[i].text, labels[i].settings).size();
    return quads;
}

// All layouts share the one atlas. Callers declare the atlas first, so the layouts are destroyed
// before it.
std::vector<std::unique_ptr<TextLayout>> Layouts(GlyphAtlas& atlas) {
    std::vector<std::unique_ptr<TextLayout>> layouts;
    for (int i = 0; i < kLabels; ++i) layouts.push_back(std::make_unique<TextLayout>(atlas));
    return layouts;
}

void LayOutScreenWarm(benchmark::State& state) {
    std::shared_ptr<Font> font = Font::Default();
    if (!font) return state.SkipWithError("the default fonts are missing");
    GlyphAtlas atlas;
    std::vector<Label> labels = Screen(font);
    std::vector<std::unique_ptr<TextLayout>> layouts = Layouts(atlas);
    // This untimed pass does the first layout and fills the atlas, leaving only the unchanged case
    // to the loop.
    std::size_t quads = LayOut(layouts, labels);

    const long before = AllocationCount();
    long screens = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayOut(layouts, labels));
        ++screens;
    }
    // Taken before the counters are written, as adding those may itself allocate.
    const long allocations = AllocationCount() - before;
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["allocs_per_screen"] = screens ? static_cast<double>(allocations) / static_cast<double>(screens) : 0;
    // Tests the run's total, so even one allocation in thousands of screens fails it.
    if (allocations != 0) state.SkipWithError("laying out unchanged labels allocated");
}
BENCHMARK(LayOutScreenWarm)->Unit(benchmark::kMicrosecond);

void LayOutScreenColdWarmAtlas(benchmark::State& state) {
    std::shared_ptr<Font> font = Font::Default();
    if (!font) return state.SkipWithError("the default fonts are missing");
    GlyphAtlas atlas;
    std::vector<Label> labels = Screen(font);
    std::vector<std::unique_ptr<TextLayout>> layouts = Layouts(atlas);
    LayOut(layouts, labels);
    for (auto _ : state) {
        // Invalidating is part of the timed work. The atlas stays as the pass above filled it.
        for (auto& layout : layouts) layout->Invalidate();
        benchmark::DoNotOptimize(LayOut(layouts, labels));
    }
}
BENCHMARK(LayOutScreenColdWarmAtlas)->Unit(benchmark::kMicrosecond);

// Atlas and layouts are made and destroyed inside the timed loop, so the figure includes building
// and freeing 60 layouts; the font and the labels are made once, outside it.
void LayOutScreenColdEmptyAtlas(benchmark::State& state) {
    std::shared_ptr<Font> font = Font::Default();
    if (!font) return state.SkipWithError("the default fonts are missing");
    std::vector<Label> labels = Screen(font);
    for (auto _ : state) {
        GlyphAtlas atlas;
        std::vector<std::unique_ptr<TextLayout>> layouts = Layouts(atlas);
        benchmark::DoNotOptimize(LayOut(layouts, labels));
        // Read inside the loop because the atlas dies with each iteration; the last value written
        // is the one reported.
        state.counters["glyphs"] = static_cast<double>(atlas.GlyphCount());
    }
}
// Reported in milliseconds, while the two benchmarks above use microseconds.
BENCHMARK(LayOutScreenColdEmptyAtlas)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
