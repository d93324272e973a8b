// The SDL device on SDL's disk driver, which writes what it is given to a file in real time: no sound
// card needed. The clock runs on SDL's thread and a played clip reaches the file.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SdlAudioDevice.h"
#include "engine/base/Log.h"
#include "tests/engine/audio/AudioWorld.h"

using namespace engine;

namespace {

TEST(SdlAudioDevice, PlaysThroughTheDiskDriver) {
    // One file a process, so two runs of the tests side by side don't write into each other's.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kindling-disk-audio-" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

    World world;
    world.CreateScene("Test");
    {
        AudioSystem audio(std::make_unique<SdlAudioDevice>());
        ASSERT_STREQ(audio.device().Name(), "SDL") << "it did not fall back to the null device";
        auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
        s->clip = AudioWorld::Level(0.5f, 48000);
        s->loop = true;
        s->Play();
        audio.Update(1.0f / 60);
        // Wait on SDL's thread (not on time): until a tenth of a second has been mixed, or ten seconds pass.
        for (int i = 0; i < 1000 && audio.DspTime() < 0.1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GE(audio.DspTime(), 0.1);
        audio.Update(1.0f / 60);
        EXPECT_TRUE(s->isPlaying());
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(4800);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    ASSERT_TRUE(in) << "the disk driver wrote less than was mixed";
    int heard = 0;
    for (float v : samples) heard += v > 0.49f && v < 0.51f;
    EXPECT_GT(heard, 0);
    std::filesystem::remove(file);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDevice, WhenNoDeviceOpensTheGameFallsBackToTheNullDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        LogCapture log;
        AudioSystem audio(std::make_unique<SdlAudioDevice>());
        EXPECT_STREQ(audio.device().Name(), "null");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio"));
        EXPECT_EQ(AudioSystem::Current(), &audio);
    }
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
