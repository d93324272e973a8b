#pragma once
// A world with the audio of a headless game: a null device that keeps what it mixes, and sources on
// objects. Frames are the game's (1/60 s, 800 output frames each), mixed in the audio phase.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

struct AudioWorld {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kFrameSamples = 800;

    AudioWorld() {
        world.CreateScene("Test");
        auto device = std::make_unique<engine::NullAudioDevice>();
        null = device.get();
        audio = std::make_unique<engine::AudioSystem>(std::move(device));
        null->StartCapture();
    }

    // A clip holding one value throughout: what reaches the output is that value times the gains.
    static std::shared_ptr<const engine::AudioClip> Level(float value, int frames, int channels = 1, int rate = 48000) {
        return engine::AudioClip::FromSamples("Level", rate, channels,
                                              std::vector<float>(std::size_t(frames) * channels, value));
    }
    // 0, 1, 2, ... in 16-bit steps, so the output shows which clip frame was read.
    static std::shared_ptr<const engine::AudioClip> Ramp(int frames) {
        std::vector<float> s(frames);
        for (int i = 0; i < frames; ++i) s[i] = i / engine::AudioClip::kSampleScale;
        return engine::AudioClip::FromSamples("Ramp", 48000, 1, std::move(s));
    }

    engine::AudioSource* Source(std::shared_ptr<const engine::AudioClip> clip) {
        auto* s = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
        s->clip = std::move(clip);
        return s;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) audio->Update(kFrame);
    }
    // Left channel of output frame i, counted from the start of capture.
    float Left(std::size_t i) const { return null->Captured()[2 * i]; }
    float Right(std::size_t i) const { return null->Captured()[2 * i + 1]; }
    std::size_t FramesCaptured() const { return null->Captured().size() / 2; }
    // The first captured frame whose left channel is not silent, or -1.
    long FirstSound() const {
        for (std::size_t i = 0; i < FramesCaptured(); ++i)
            if (Left(i) != 0.0f) return static_cast<long>(i);
        return -1;
    }

    engine::World world;
    engine::NullAudioDevice* null = nullptr;
    std::unique_ptr<engine::AudioSystem> audio;
};
