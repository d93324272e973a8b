// A sound card opened on a thread of its own: the caller goes on at once, nothing is mixed until the card
// answers, and a card that refuses leaves the null device mixing on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/BackgroundAudioDevice.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Opens (or refuses) only once the test lets it, and says on which thread it was asked.
class GatedDevice : public AudioDevice {
public:
    GatedDevice(bool accept, std::thread::id& openedOn) : accept_(accept), openedOn_(openedOn) {}
    bool Open(AudioMixer&) override {
        openedOn_ = std::this_thread::get_id();
        std::unique_lock<std::mutex> lock(mutex_);
        gate_.wait(lock, [this] { return released_; });
        return accept_;
    }
    void Close() override { ++closes; }
    const char* Name() const override { return "gated"; }
    void Release() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        gate_.notify_all();
    }
    int closes = 0;

private:
    bool accept_;
    std::thread::id& openedOn_;
    std::mutex mutex_;
    std::condition_variable gate_;
    bool released_ = false;
};

void WaitSettled(const BackgroundAudioDevice& device) {
    for (int i = 0; i < 1000 && !device.Settled(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(device.Settled());
}

TEST(BackgroundAudioDevice, OpensOffTheCallersThreadAndMixesNothingUntilOpen) {
    std::thread::id openedOn;
    auto gated = std::make_unique<GatedDevice>(true, openedOn);
    GatedDevice* card = gated.get();
    AudioMixer mixer;
    BackgroundAudioDevice device(std::move(gated));
    EXPECT_TRUE(device.Open(mixer)) << "answers at once, while the card still thinks";
    device.Advance(0.5f);
    EXPECT_EQ(mixer.ClockSeconds(), 0.0) << "nothing is mixed while the card opens";
    card->Release();
    ASSERT_NO_FATAL_FAILURE(WaitSettled(device));
    EXPECT_TRUE(device.Playing());
    EXPECT_NE(openedOn, std::this_thread::get_id());
    device.Advance(0.5f);
    EXPECT_EQ(mixer.ClockSeconds(), 0.0) << "an open card keeps its own clock";
    device.Close();
    EXPECT_EQ(card->closes, 1);
}

TEST(BackgroundAudioDevice, ACardThatRefusesLeavesTheNullDeviceMixing) {
    std::thread::id openedOn;
    auto gated = std::make_unique<GatedDevice>(false, openedOn);
    gated->Release();
    AudioMixer mixer;
    BackgroundAudioDevice device(std::move(gated));
    LogCapture log;
    ASSERT_TRUE(device.Open(mixer));
    ASSERT_NO_FATAL_FAILURE(WaitSettled(device));
    EXPECT_FALSE(device.Playing());
    device.Advance(0.25f);
    device.Advance(0.25f);
    EXPECT_NEAR(mixer.ClockSeconds(), 0.5, 1e-3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the refusal is told once";
}

} // namespace
