// Sources through the mixer on the null device: when a play is heard, scheduling on the audio clock,
// gains and groups, pitch, loops, pauses, and stops that ramp instead of clicking.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/audio/AudioWorld.h"

using namespace engine;

namespace {

// Plays hand-made clips through an AudioSystem whose null device keeps what it mixes, then checks
// the captured samples next to what the source reports. A test sets up sources in an AudioWorld,
// and each Frame mixes 800 output frames at 48 kHz. ClearCapture right before an action makes
// index 0 the first output frame mixed after it. Level clips show the gains in the output; Ramp
// clips show which clip frame was read.
TEST(AudioSource, APlayInAFrameSoundsFromTheFirstFrameMixedAfterIt) {
    AudioWorld w;
    w.Frame(3);
    AudioSource* s = w.Source(AudioWorld::Level(0.5f, 48000));
    w.null->ClearCapture();
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    w.Frame();
    EXPECT_EQ(w.FirstSound(), 0);
    EXPECT_FLOAT_EQ(w.Left(0), 0.5f);
    EXPECT_FLOAT_EQ(w.Right(AudioWorld::kFrameSamples - 1), 0.5f) << "a mono clip plays on both sides";
}

TEST(AudioSource, AScheduledPlayStartsOnItsExactFrameAndCountsAsPlayingMeanwhile) {
    AudioWorld w;
    w.Frame(2); // the clock stands at 1600 frames
    AudioSource* s = w.Source(AudioWorld::Level(0.5f, 4800));
    w.null->ClearCapture();
    // Half a second at 48 kHz is 24000 frames, counted from the capture just cleared.
    const double at = w.audio->DspTime() + 0.5;
    s->PlayScheduled(at);
    EXPECT_TRUE(s->isPlaying()) << "scheduled counts as playing";
    w.Frame(40);
    EXPECT_EQ(w.FirstSound(), 24000);
    EXPECT_EQ(w.Left(23999), 0.0f);
    // A time already gone starts at once.
    AudioSource* late = w.Source(AudioWorld::Level(0.25f, 4800));
    w.null->ClearCapture();
    // After 42 game frames the clock stands at 33600 / 48000 = 0.7 s, so this asks for -0.3 s,
    // before the clock began. The first clip has already ended and can't be what is heard.
    late->PlayScheduled(w.audio->DspTime() - 1.0);
    w.Frame();
    EXPECT_EQ(w.FirstSound(), 0);
}

TEST(AudioSource, AOneShotEndsAndALoopGoesOnUntilStopped) {
    AudioWorld w;
    AudioSource* once = w.Source(AudioWorld::Level(0.5f, 1000));
    AudioSource* loop = w.Source(AudioWorld::Level(0.25f, 1000));
    loop->loop = true;
    once->Play();
    loop->Play();
    w.Frame(3);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FLOAT_EQ(w.Left(999), 0.75f);
    // Index 1000 also opens the loop's second pass, so a gap at the seam would show here.
    EXPECT_FLOAT_EQ(w.Left(1000), 0.25f) << "the one-shot ended on its last frame";
    EXPECT_FLOAT_EQ(w.Left(2399), 0.25f);
    EXPECT_EQ(w.audio->BusyVoices(), 1);

    w.null->ClearCapture();
    loop->Stop();
    // The source stops counting as playing at once, while its voice still has the ramp to mix.
    EXPECT_FALSE(loop->isPlaying());
    w.Frame(2);
    // The stop ramps down over a few milliseconds instead of cutting off.
    EXPECT_GT(w.Left(0), 0.0f);
    EXPECT_LT(w.Left(AudioMixer::kRampFrames / 2), 0.25f);
    EXPECT_EQ(w.Left(AudioMixer::kRampFrames), 0.0f);
    for (int i = 1; i < AudioMixer::kRampFrames; ++i) ASSERT_LE(w.Left(i), w.Left(i - 1)) << i;
    EXPECT_EQ(w.audio->BusyVoices(), 0) << "the voice is free once its end came back";
}

TEST(AudioSource, VolumeIsHeldToZeroToOneAndRampsWithGroupAndMaster) {
    AudioWorld w;
    AudioSource* s = w.Source(AudioWorld::Level(0.5f, 48000));
    s->SetVolume(3);
    EXPECT_EQ(s->volume(), 1.0f);
    s->SetVolume(-1);
    EXPECT_EQ(s->volume(), 0.0f);
    s->SetVolume(1);
    const int music = w.audio->Group("Music");
    EXPECT_EQ(w.audio->Group("Music"), music);
    EXPECT_NE(music, 0);
    s->SetOutputGroup("Music");
    s->Play();
    // One frame at the old gains gives the changes below a settled 0.5 to ramp from.
    w.Frame();
    w.audio->SetGroupVolume(music, 0.5f);
    w.audio->SetMasterVolume(0.5f);
    w.null->ClearCapture();
    w.Frame();
    // Clip level 0.5 times volume 1, group 0.5 and master 0.5. Without a ramp the drop from 0.5
    // would be one step of 0.375, far over the 0.01 allowed below.
    EXPECT_FLOAT_EQ(w.Left(AudioWorld::kFrameSamples - 1), 0.125f);
    // Both changes ramp: no step between neighbouring frames is larger than a ramp's share.
    for (int i = 1; i < AudioWorld::kFrameSamples; ++i) ASSERT_LT(std::abs(w.Left(i) - w.Left(i - 1)), 0.01f) << i;
}

TEST(AudioSource, PitchResamplesAndAPitchOfZeroHoldsTheVoiceSilent) {
    AudioWorld w;
    AudioSource* fast = w.Source(AudioWorld::Ramp(4000));
    fast->SetPitch(2);
    fast->Play();
    w.Frame();
    EXPECT_FLOAT_EQ(w.Left(10), 20 / AudioClip::kSampleScale);
    w.Frame(3);
    EXPECT_FALSE(fast->isPlaying()) << "twice as fast, 4000 frames last 2000";

    w.null->ClearCapture();
    AudioSource* half = w.Source(AudioWorld::Ramp(4000));
    half->SetPitch(0.5f);
    half->Play();
    w.Frame();
    // Output frame 3 falls at clip position 1.5, so frames 1 and 2 are blended evenly.
    EXPECT_FLOAT_EQ(w.Left(3), 1.5f / AudioClip::kSampleScale) << "between two frames";

    // A clip at 24 kHz plays at its own speed.
    w.null->ClearCapture();
    AudioSource* slow = w.Source(AudioWorld::Level(0.5f, 2400, 1, 24000));
    slow->Play();
    // These 8000 output frames hold the 4800 this clip fills. They also see out the half-speed
    // ramp, which has 7200 left and must be over before the silence checks below.
    w.Frame(10);
    long frames = 0;
    // The leftover ramp stays near 0.12 at most, so a threshold of 0.2 counts the level clip
    // alone.
    for (std::size_t i = 0; i < w.FramesCaptured(); ++i) frames += w.Left(i) > 0.2f;
    EXPECT_EQ(frames, 4800);

    for (float pitch : {0.0f, -1.0f}) {
        SCOPED_TRACE(pitch);
        w.null->ClearCapture();
        AudioSource* held = w.Source(AudioWorld::Level(0.5f, 100));
        held->SetPitch(pitch);
        held->Play();
        // 2400 output frames are 24 times the clip's length; at normal speed it would have ended
        // long before.
        w.Frame(3);
        EXPECT_TRUE(held->isPlaying()) << "it never gets to its end";
        EXPECT_EQ(w.FirstSound(), -1);
        held->Stop();
        w.Frame();
    }
}

TEST(AudioSource, APausedSourceIsNotPlayingAndGoesOnWhereItWas) {
    AudioWorld w;
    AudioSource* s = w.Source(AudioWorld::Ramp(48000));
    s->Play();
    w.Frame();
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Two frames let the pause settle before the position is noted.
    w.Frame(2);
    const float heldAt = s->time();
    w.null->ClearCapture();
    w.Frame();
    EXPECT_EQ(w.FirstSound(), -1);
    EXPECT_FLOAT_EQ(s->time(), heldAt);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    w.Frame();
    EXPECT_GT(s->time(), heldAt);
    // One frame adds 800 / 48000 = 0.0167 s. Had the position also run on during the paused frame,
    // it would be past this bound.
    EXPECT_LT(s->time(), heldAt + 0.02f);
}

TEST(AudioSource, ARestartFadesTheOldPlayOutAndStartsAgainAtOnce) {
    AudioWorld w;
    AudioSource* s = w.Source(AudioWorld::Ramp(48000));
    s->Play();
    w.Frame(2);
    w.null->ClearCapture();
    // The old play has reached clip frame 1600. Its first ramp step is expected above 1500, which
    // tells it from the new play's opening 0.
    s->Play();
    w.Frame();
    EXPECT_EQ(w.audio->BusyVoices(), 1);
    EXPECT_LT(s->time(), 0.02f);
    // Frame 0 holds the new play's first frame (0) plus the old one's first ramp step.
    EXPECT_GT(w.Left(0), 1500 / AudioClip::kSampleScale);
    EXPECT_FLOAT_EQ(w.Left(AudioMixer::kRampFrames + 10), (AudioMixer::kRampFrames + 10) / AudioClip::kSampleScale);
}

TEST(AudioSource, ClipDataOutlivesItsSourceUntilTheVoiceEnds) {
    AudioWorld w;
    // The test keeps no pointer to the clip itself; one held here would keep the data alive and
    // hide a voice that doesn't.
    AudioSource* s = w.Source(AudioWorld::Level(0.5f, 48000));
    s->Play();
    w.Frame();
    s->clip.reset(); // the source's hold on the clip goes; the voice still reads it
    Destroy(s->gameObject());
    w.world.EndOfFrame();
    w.null->ClearCapture();
    w.Frame(2);
    EXPECT_GT(w.Left(0), 0.0f) << "it ramps down";
    EXPECT_EQ(w.Left(AudioMixer::kRampFrames + 1), 0.0f);
    EXPECT_EQ(w.audio->BusyVoices(), 0);
}

TEST(AudioSource, PositionalSoundsFadeWithDistanceAndLeanToTheirSide) {
    AudioWorld w;
    AudioSource* s = w.Source(AudioWorld::Level(1.0f, 48000));
    s->SetSpatialBlend(1);
    s->minDistance = 1;
    s->maxDistance = 10;
    float l, r;
    // Half a unit away is inside minDistance, so the near side keeps its full gain. No listener is
    // placed, and distances count from the origin.
    s->transform()->SetPosition({0.5f, 0, 0});
    s->Gains(l, r);
    EXPECT_GT(r, l);
    EXPECT_FLOAT_EQ(r, 1.0f);
    s->transform()->SetPosition({-4, 0, 0});
    s->Gains(l, r);
    EXPECT_FLOAT_EQ(l, 0.25f) << "logarithmic: min over distance";
    s->rolloffMode = AudioSource::ROLLOFF_LINEAR;
    s->transform()->SetPosition({0, 5.5f, 0});
    s->Gains(l, r);
    // Linear rolloff gives (10 - 5.5) / (10 - 1) = 0.5, and a source straight above leans to
    // neither side.
    EXPECT_FLOAT_EQ(l, 0.5f);
    EXPECT_FLOAT_EQ(r, 0.5f);
    s->SetSpatialBlend(0);
    s->Gains(l, r);
    EXPECT_FLOAT_EQ(l, 1.0f) << "flat ignores the place";
}

TEST(AudioSource, AFloodOfCommandsInOneFrameLosesNone) {
    AudioWorld w;
    AudioSource* s = w.Source(AudioWorld::Level(0.5f, 48000));
    // A looping clip can't end by itself, so only a Stop that gets through frees the voice.
    s->loop = true;
    s->Play();
    for (int i = 0; i < 3000; ++i) s->SetVolume(i % 2 ? 0.5f : 0.75f); // more than the mixer's ring holds
    s->Stop();
    w.Frame(4);
    EXPECT_EQ(w.audio->BusyVoices(), 0) << "the stop came through after everything before it";
    w.null->ClearCapture();
    w.Frame();
    EXPECT_EQ(w.FirstSound(), -1);
}

TEST(AudioSource, NoAudioSystemMeansSilenceNotACrash) {
    // No AudioSystem is made here, so the calls below have no mixer to reach and the position
    // stays at 0.
    World world;
    world.CreateScene("Test");
    auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
    s->clip = AudioWorld::Level(0.5f, 100);
    s->Play();
    s->SetVolume(0.5f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

} // namespace
