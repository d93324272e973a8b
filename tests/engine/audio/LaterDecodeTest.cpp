// Clips loaded for later: known (and playable) before their frames are decoded, which the decode workers do;
// a play that comes first decodes its clip itself and sounds at once, as a clip decoded at load would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/ClipDecodeWorkers.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/AudioWorld.h"
#include "tests/support/ShippedAssets.h"

using namespace engine;

namespace {

std::vector<unsigned char> ShippedSound(const std::string& name) {
    Resources::SetRoot(ShippedAssets());
    std::string bytes;
    EXPECT_TRUE(Resources::LoadText("sounds/" + name + ".ogg", bytes)) << name;
    return {bytes.begin(), bytes.end()};
}

std::shared_ptr<const AudioClip> ForLater(const std::string& name) {
    std::string error;
    auto clip = AudioClip::FromBytesForLater(name, ShippedSound(name), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

std::vector<float> Captured(const AudioWorld& w) { return w.null->Captured(); }

TEST(LaterDecode, AClipIsKnownBeforeItDecodesAndDecodesToWhatALoadAtOnceGives) {
    std::string error;
    auto now = AudioClip::FromBytes("FireLayer1", ShippedSound("FireLayer1"), error);
    auto later = ForLater("FireLayer1");
    ASSERT_TRUE(now && later);
    EXPECT_TRUE(now->IsReady());
    EXPECT_FALSE(later->IsReady());
    EXPECT_EQ(later->channels(), 1) << "a mono file stays mono";
    EXPECT_EQ(later->sampleRate(), now->sampleRate());
    EXPECT_EQ(later->frames(), now->frames()) << "its length is known from its header";
    EXPECT_TRUE(later->Samples().empty());

    later->Decode();
    ASSERT_TRUE(later->IsReady());
    EXPECT_EQ(later->Samples(), now->Samples());
    EXPECT_EQ(later->HeldBytes(), now->frames() * sizeof(std::int16_t)) << "16-bit mono frames, nothing else";
    EXPECT_FALSE(later->IsStreamed());

    // What cannot play is refused at once, as a load that decodes at once refuses it.
    std::vector<unsigned char> cut = ShippedSound("FireLayer1");
    cut.resize(60);
    EXPECT_FALSE(AudioClip::FromBytesForLater("Cut", cut, error));
    EXPECT_FALSE(error.empty());
    Resources::Reset();
}

TEST(LaterDecode, APlayBeforeItsClipHasDecodedDecodesItAndSoundsAsADecodedClipWould) {
    for (const char* name : {"FireLayer1", "ButtonSelect"}) {
        SCOPED_TRACE(name);
        // The same play of a clip decoded at load is what the first play of one loaded for later must give.
        AudioWorld reference;
        std::string error;
        AudioSource* ready = reference.Source(AudioClip::FromBytes(name, ShippedSound(name), error));
        ready->Play();
        ready->SetVolume(0.5f);
        reference.Frame(2);

        AudioWorld w;
        auto clip = ForLater(name);
        AudioSource* first = w.Source(clip);
        first->Play();
        EXPECT_TRUE(clip->IsReady()) << "a play does not wait for the workers";
        EXPECT_TRUE(first->isPlaying());
        first->SetVolume(0.5f);
        w.Frame(2);
        EXPECT_EQ(w.FirstSound(), 0) << "it sounds from the first frame mixed after it";
        EXPECT_EQ(Captured(w), Captured(reference));
    }
    Resources::Reset();
}

TEST(LaterDecode, TheWorkersDecodeWhatTheyAreHanded) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const char* name : {"Explosion", "FireLayer2", "RocketFlight", "MusicTitle"}) clips.push_back(ForLater(name));
    for (const auto& clip : clips) ClipDecodeWorkers::Add(clip);
    ClipDecodeWorkers::WaitForAll();
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name());
        EXPECT_TRUE(clip->IsReady());
        EXPECT_EQ(clip->IsStreamed(), clip->name() == "MusicTitle") << "music stays encoded and streams";
        const std::size_t frames = clip->IsStreamed() ? 0 : std::size_t(clip->frames()) * clip->channels();
        EXPECT_EQ(clip->Samples().size(), frames);
    }
    Resources::Reset();
}

} // namespace
