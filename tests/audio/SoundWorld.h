#pragma once
// A small world for the sound bank: the app's frame (so routines, fixed steps and the audio phase run as in
// the game), a null device that keeps what it mixes, and a SoundManager whose bank holds made-up clips.
// Each clip holds one value throughout, so the output shows which sounds are playing and how loud.
#include <memory>
#include <string>
#include <vector>

#include "audio/RegisterAudioTypes.h"
#include "audio/SoundManager.h"
#include "engine/app/App.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

struct SoundWorld {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kFrameSamples = 800;

    // With a label the manager loads that bank as the game's does (two frames after waking, unless told
    // to start at once).
    explicit SoundWorld(const std::string& label = "", bool frameStartDelay = true) {
        SoundManager::SetSoundModeSFX(true);
        SoundManager::SetSoundModeMusic(true);
        engine::AudioClips::Register();
        RegisterAudioTypes();
        auto device = std::make_unique<engine::NullAudioDevice>();
        out = device.get();
        audio = std::make_unique<engine::AudioSystem>(std::move(device));
        app = std::make_unique<engine::App>(engine::App::Settings{.headless = true, .frameTime = kFrame});
        app->SetPhase(engine::FramePhase::Audio, [this] { audio->Update(engine::Time::UnscaledDeltaTime()); });
        app->world().CreateScene("Test");
        // Made inactive so that the fields are set before it wakes, as a scene sets them.
        managerObject = engine::GameObject::Create("Sound");
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<SoundManager>();
        manager->audioLabel = label;
        manager->frameStartDelay = frameStartDelay;
        manager->sfxAudioGroup = "SFX";
        manager->musicAudioGroup = "Music";
        managerObject->SetActive(true);
        out->StartCapture();
    }
    ~SoundWorld() {
        app.reset();
        audio.reset();
        SoundManager::SetSoundModeSFX(true);
        SoundManager::SetSoundModeMusic(true);
    }

    // A clip of `seconds` holding `level`, added to the bank under its name's key.
    engine::AudioSource* Clip(const std::string& name, float level, float seconds = 1.0f) {
        manager->AddClip(
            engine::AudioClip::FromSamples(name, 48000, 1, std::vector<float>(std::size_t(seconds * 48000), level)));
        return manager->audioSet.rbegin() != manager->audioSet.rend() ? First(name) : nullptr;
    }
    engine::AudioSource* First(const std::string& name) {
        std::string key = name;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        auto it = manager->audioSet.find(key);
        return it == manager->audioSet.end() || it->second.sources.empty() ? nullptr : it->second.sources.front().Get();
    }
    int PoolSize(const std::string& name) {
        std::string key = name;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        auto it = manager->audioSet.find(key);
        return it == manager->audioSet.end() ? 0 : static_cast<int>(it->second.sources.size());
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) app->RunFrame(kFrame);
    }
    // Seconds of frames.
    void Run(float seconds) { Frame(static_cast<int>(seconds * 60 + 0.5f)); }
    float Left(std::size_t i) const { return out->Captured()[2 * i]; }
    std::size_t Captured() const { return out->Captured().size() / 2; }
    // The last mixed frame's left channel: the sum of what plays now.
    float Now() const { return Captured() ? Left(Captured() - 1) : 0.0f; }
    long FirstSound() const {
        for (std::size_t i = 0; i < Captured(); ++i)
            if (Left(i) != 0.0f) return static_cast<long>(i);
        return -1;
    }

    engine::LogCapture log;
    std::unique_ptr<engine::AudioSystem> audio;
    engine::NullAudioDevice* out = nullptr;
    std::unique_ptr<engine::App> app;
    engine::GameObject* managerObject = nullptr;
    SoundManager* manager = nullptr;
};
