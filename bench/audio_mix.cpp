// The mixer's cost per 512-frame block (about 10.7 ms of sound at 48 kHz): 16 voices at their own pitch
// should take at most 0.15 ms, 64 voices each at another pitch (resampled) at most 0.5 ms.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioMixer.h"

namespace {

void MixBlock(benchmark::State& state, int voices, bool pitched, double budgetMs) {
    auto mixer = std::make_unique<engine::AudioMixer>();
    // Stereo noise-like clips of two seconds, looping, so every voice plays through every block.
    std::vector<float> samples(2 * 96000);
    unsigned seed = 1;
    for (float& s : samples) s = static_cast<float>((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f - 0.5f;
    auto clip = engine::AudioClip::FromSamples("Noise", 48000, 2, std::move(samples));
    for (int v = 0; v < voices; ++v) {
        engine::AudioCommand c;
        c.kind = engine::AudioCommand::AC_PLAY;
        c.voice = static_cast<std::uint8_t>(v);
        c.playId = static_cast<std::uint32_t>(v + 1);
        c.samples = clip->Samples().data();
        c.frames = clip->frames();
        c.channels = 2;
        c.flag = true;
        c.step = pitched ? 0.7f + 0.01f * static_cast<float>(v) : 1.0f;
        c.gainLeft = c.gainRight = 0.05f;
        mixer->Send(c);
    }
    std::vector<float> block(2 * 512);
    for (auto _ : state) {
        mixer->Mix(block.data(), 512);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = voices;
    state.counters["budget_ms"] = budgetMs;
}

void BM_Mix16Voices(benchmark::State& state) { MixBlock(state, 16, false, 0.15); }
void BM_Mix64PitchedVoices(benchmark::State& state) { MixBlock(state, 64, true, 0.5); }
BENCHMARK(BM_Mix16Voices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mix64PitchedVoices)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
