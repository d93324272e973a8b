// The language table: the shipped table should parse in under 1 ms, and a look-up of an existing key
// (upper- or lower-case) should take at most 200 ns and allocate nothing when the text has no forced
// splits. Allocations are counted through the global operator new.
#include <string>

#include <benchmark/benchmark.h>

#include "data/LanguageTable.h"
#include "engine/app/App.h"
#include "engine/device/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "localisation/Localization.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr const char* kTable = "localisation/LanguageTable.tsv";

void ParseShippedTable(benchmark::State& state) {
    std::string text;
    if (!engine::Resources::LoadText(kTable, text)) {
        state.SkipWithError("the shipped table is missing (run from the project root)");
        return;
    }
    for (auto _ : state) {
        LanguageTable table;
        benchmark::DoNotOptimize(LanguageTable::LoadFromText(text, kTable, table));
        benchmark::DoNotOptimize(table.LanguageCount());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ParseShippedTable)->Unit(benchmark::kMicrosecond);

void LookUpExistingKey(benchmark::State& state) {
    engine::App app({.headless = true, .frameTime = 1.0f / 60, .frames = -1});
    app.world().CreateScene("Bench");
    engine::SystemLanguage::SetOverride("German"); // the longer texts, still without forced splits
    engine::GameObject* obj = engine::GameObject::Create("Localization");
    obj->SetActive(false);
    auto* localization = obj->AddComponent<Localization>();
    localization->localizationResourceFilename = kTable;
    obj->SetActive(true);
    if (!localization->IsInitialised()) {
        state.SkipWithError("the shipped table did not load");
        return;
    }
    const char* keys[] = {"#SKIP_CONFIRM", "#hint_drag", "#PLAY", "#Clear_Progress"};
    std::string shown;
    shown.reserve(256);
    const long before = AllocationCount();
    std::size_t i = 0;
    for (auto _ : state) {
        Localization::GetText(keys[i++ & 3], shown);
        benchmark::DoNotOptimize(shown.data());
    }
    const long allocations = AllocationCount() - before;
    state.counters["allocs_per_lookup"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("a look-up allocated");
    engine::SystemLanguage::SetOverride({});
}
BENCHMARK(LookUpExistingKey)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
