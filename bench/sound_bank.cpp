// The sound bank: loading every shipped clip by its label (known, and so playable, in at most 100 ms; decoded
// by the workers some time later), what the decoded bank holds, and one play request on a pool that does not
// grow (at most 2 us, and no allocation).
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "audio/RegisterAudioTypes.h"
#include "audio/SoundManager.h"
#include "engine/app/App.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipDecodeWorkers.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AllocationCounter.h"

namespace {

struct Bank {
    explicit Bank(const char* label) {
        engine::AudioClips::Register();
        RegisterAudioTypes();
        audio = std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>());
        app = std::make_unique<engine::App>(engine::App::Settings{});
        app->world().CreateScene("Bench");
        engine::GameObject* obj = engine::GameObject::Create("Sound");
        obj->SetActive(false);
        manager = obj->AddComponent<SoundManager>();
        manager->audioLabel = label;
        manager->frameStartDelay = false;
        obj->SetActive(true);
    }
    ~Bank() {
        app.reset();
        audio.reset();
    }
    engine::LogCapture quiet;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::App> app;
    SoundManager* manager = nullptr;
};

void BM_LoadShippedBank(benchmark::State& state) {
    double worstMs = 0, worstDecodedMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Bank bank("sounds");
        while (!bank.manager->IsInitialised() && engine::Resources::PumpOne()) {}
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        engine::ClipDecodeWorkers::WaitForAll();
        const double decodedMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!bank.manager->IsInitialised() || bank.manager->audioSet.size() < 20) {
            state.SkipWithError("the bank did not load");
            break;
        }
        worstMs = std::max(worstMs, ms);
        worstDecodedMs = std::max(worstDecodedMs, decodedMs);
        state.PauseTiming();
        // What the bank holds once every clip has decoded: 16-bit frames of the effects, the music encoded.
        double decoded = 0, streamed = 0, asFloats = 0;
        for (const auto& [key, pool] : bank.manager->audioSet) {
            const engine::AudioClip& clip = *pool.clip;
            (clip.IsStreamed() ? streamed : decoded) += static_cast<double>(clip.HeldBytes());
            if (!clip.IsStreamed()) asFloats += static_cast<double>(clip.frames()) * clip.channels() * sizeof(float);
        }
        state.counters["clips"] = static_cast<double>(bank.manager->audioSet.size());
        state.counters["decoded_mb"] = decoded / 1e6;
        state.counters["decoded_as_float_mb"] = asFloats / 1e6;
        state.counters["streamed_encoded_mb"] = streamed / 1e6;
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["worst_decoded_ms"] = worstDecodedMs;
    if (worstMs > 100) state.SkipWithError("the bank took more than 100 ms to load");
}
BENCHMARK(BM_LoadShippedBank)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlayWithoutGrowingThePool(benchmark::State& state) {
    Bank bank("sounds");
    while (!bank.manager->IsInitialised() && engine::Resources::PumpOne()) {}
    // The allocation count is the whole process's: the workers' decodes are not the play's.
    engine::ClipDecodeWorkers::WaitForAll();
    SoundDef move;
    move.sounds = "MoveWood";
    move.pitchVariationPercentage = 5;
    // Grow the pool to its three sources first, then let them all finish.
    for (int i = 0; i < SoundManager::MAX_POLYPHONY; ++i) bank.manager->PlaySound(move, nullptr);
    bank.audio->Update(1.0f);
    long allocations = 0;
    int plays = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        benchmark::DoNotOptimize(bank.manager->PlaySound(move, nullptr));
        allocations += AllocationCount() - before;

        if (++plays % SoundManager::MAX_POLYPHONY == 0) {
            // Every source is busy now: the audio phase of a few frames lets the sounds end, so the next play
            // again finds a free source (the pool full is another path, which reports itself).
            state.PauseTiming();
            bank.audio->Update(0.3f);
            state.ResumeTiming();
        }
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError("a play that does not grow its pool allocated");
}
BENCHMARK(BM_PlayWithoutGrowingThePool)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
