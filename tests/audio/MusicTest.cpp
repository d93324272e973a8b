// The music player and the two switches: fades between tracks, the faults of a second fade and of asking
// for the fading track, the listener's volume, and effects switched off with loops running.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "tests/audio/SoundWorld.h"

namespace {

// Kept below the smallest gap that matters here, the 0.05 between track B at 0.8 volume (0.2) and
// at full volume (0.25).
constexpr float kNear = 0.03f;

// Two tracks at levels that tell them apart in the output: A at 0.5, B at 0.25.
struct MusicWorld : SoundWorld {
    MusicWorld() {
        a = Clip("TrackA", 0.5f, 30);
        b = Clip("TrackB", 0.25f, 30);
    }
    // The tests start tracks by name through the manager; these sources are for looking at what
    // each track then does.
    engine::AudioSource* a;
    engine::AudioSource* b;
};

TEST(Music, ANewTrackStartsAtOnceWhileTheOldOneFadesOutOverASecond) {
    MusicWorld w;
    w.manager->PlayMusic("TrackA", 1, 0, true);
    w.Run(0.5f);
    EXPECT_NEAR(w.Now(), 0.5f, kNear);
    EXPECT_EQ(w.a->outputGroup(), w.audio->Group("Music"));
    EXPECT_TRUE(w.a->loop);
    // The name differs in case and still counts as the current track, so neither the volume of 0.3
    // nor the delay of 2 is applied.
    w.manager->PlayMusic("trackA", 0.3f, 2, false);
    EXPECT_NEAR(w.a->volume(), 1, 1e-6) << "asking for the current track changes nothing";

    w.manager->PlayMusic("TrackB", 1, 0, true);
    EXPECT_TRUE(w.manager->IsMusicPlaying());
    // Halfway through the fade A gives 0.5 * 0.5 = 0.25, and B adds its own 0.25.
    w.Run(0.5f);
    EXPECT_NEAR(w.Now(), 0.25f + 0.5f * 0.5f, kNear) << "A at half its volume over B";
    w.Run(0.6f);
    EXPECT_NEAR(w.Now(), 0.25f, kNear);
    EXPECT_FALSE(w.a->isPlaying()) << "a finished fade stops its track";
    EXPECT_EQ(w.manager->fadeMusicTrack, nullptr);
}

TEST(Music, AFadeOutThenADelayedTrackThatFadesIn) {
    MusicWorld w;
    w.manager->PlayMusic("TrackA", 1, 0, true);
    w.Run(0.2f);
    // false fades the current track out; true, used further down, fades it in.
    w.manager->FadeMusic(false);
    EXPECT_FALSE(w.manager->IsMusicPlaying()) << "although A is still heard while it fades";
    w.manager->PlayMusic("TrackB", 1, 2, true);
    // Long enough for A's one-second fade, but short of B's two-second delay.
    w.Run(1.1f);
    EXPECT_NEAR(w.Now(), 0.0f, kNear) << "A has faded; B waits for its delay";
    EXPECT_FALSE(w.a->isPlaying());
    EXPECT_TRUE(w.b->isPlaying()) << "scheduled counts as playing";
    // Now 2.5 s after the request, so B has been sounding for about half a second.
    w.Run(1.4f);
    EXPECT_NEAR(w.Now(), 0.25f, kNear) << "B started after two seconds on the audio clock";
    w.manager->FadeMusic(true);
    // Half of the fade-in: 0.25 * 0.5 = 0.125.
    w.Run(0.5f);
    EXPECT_NEAR(w.Now(), 0.125f, kNear);
    w.Run(0.6f);
    EXPECT_NEAR(w.Now(), 0.25f, kNear);
    EXPECT_EQ(w.manager->musicFadeDir, 0) << "a fade-in ends at full volume";
}

TEST(Music, ASecondFadeOutStopsTheTrackStillFadingInsteadOfLeavingItPlaying) {
    // A level won: its music fades and the success track is asked for after a delay; the player proceeds
    // within a second, which fades the success track in turn.
    MusicWorld w;
    w.manager->PlayMusic("TrackA", 1, 0, true);
    w.Frame();
    w.manager->FadeMusic(false);
    w.manager->PlayMusic("TrackB", 1, 1.5f, true);
    // B is still waiting for its 1.5 s delay and A is half faded, so the next call begins a second
    // fade while the first is running.
    w.Run(0.5f);
    w.manager->FadeMusic(false);
    EXPECT_FALSE(w.a->isPlaying()) << "the older fading track is stopped";
    // Runs well past the moment B was due, so the silence shows that its scheduled start was
    // dropped as well.
    w.Run(3);
    EXPECT_NEAR(w.Now(), 0.0f, 1e-6);
    EXPECT_FALSE(w.b->isPlaying());
    EXPECT_EQ(w.audio->BusyVoices(), 0);
}

TEST(Music, AskingForTheTrackThatIsFadingOutCancelsTheFade) {
    MusicWorld w;
    w.manager->PlayMusic("TrackA", 1, 0, true);
    w.Frame();
    w.manager->FadeMusic(false);
    // A is down to about 0.7 of its volume by now, so the full 0.5 measured later shows that the
    // volume was restored.
    w.Run(0.3f);
    w.manager->PlayMusic("TrackA", 1, 0, true);
    EXPECT_EQ(w.manager->fadeMusicTrack, nullptr);
    w.Run(2);
    EXPECT_TRUE(w.a->isPlaying());
    EXPECT_NEAR(w.Now(), 0.5f, kNear) << "at the volume asked for";
    // Had A played on without a restart, its time would be about 2.3 s, the 0.3 before the request
    // and the 2 after it.
    EXPECT_LT(w.a->time(), 2.1f) << "from its start";
}

TEST(Music, AFadeHoldsWhileTheGameIsPaused) {
    MusicWorld w;
    w.manager->PlayMusic("TrackA", 1, 0, true);
    w.Frame();
    w.manager->FadeMusic(false);
    w.Run(0.5f);
    engine::Time::SetTimeScale(0);
    // Two seconds would finish the fade if it ran on unscaled time; A is still heard at half its
    // volume, 0.5 * 0.5 = 0.25.
    w.Run(2);
    EXPECT_NEAR(w.Now(), 0.25f, kNear);
    engine::Time::SetTimeScale(1);
    // Together with the half second before the pause this makes 1.1 s, just past the end of the
    // fade.
    w.Run(0.6f);
    EXPECT_FALSE(w.a->isPlaying());
}

TEST(Music, TheMusicSwitchStopsAtOnceRemembersRequestsAndReplaysTheLastOne) {
    MusicWorld w;
    w.manager->PlayMusic("TrackA", 1, 0, true);
    w.Run(0.5f);
    SoundManager::SetSoundModeMusic(false);
    EXPECT_FALSE(w.a->isPlaying()) << "no fade";
    // With music off the request makes no sound but still becomes the current track, with its
    // volume and loop kept for the replay.
    w.manager->PlayMusic("TrackB", 0.8f, 0, true);
    w.Run(0.2f);
    EXPECT_NEAR(w.Now(), 0.0f, 1e-6);
    EXPECT_EQ(w.manager->lastMusicTrack, w.manager->currMusicTrack);
    SoundManager::SetSoundModeMusic(true);
    w.Run(0.2f);
    EXPECT_TRUE(w.b->isPlaying());
    EXPECT_TRUE(w.b->loop);
    EXPECT_NEAR(w.Now(), 0.25f * 0.8f, kNear);
    // B has played for just the 0.2 s since the switch came on, so it began from its start.
    EXPECT_LT(w.b->time(), 0.3f);
}

TEST(Music, TheSwitchesSetTheListenersVolume) {
    MusicWorld w;
    struct Case {
        bool sfx, music;
        float master;
    } cases[] = {{true, true, 1}, {false, true, 1}, {true, false, 1}, {false, false, 0}};
    // Each row sets both switches, so no row depends on the one before. One switch off leaves the
    // listener at 1, since the other kind of sound must still be heard; both off give 0.
    for (const Case& c : cases) {
        SoundManager::SetSoundModeSFX(c.sfx);
        SoundManager::SetSoundModeMusic(c.music);
        EXPECT_EQ(w.audio->MasterVolume(), c.master) << c.sfx << c.music;
    }
}

TEST(Music, EffectsSwitchedOffStopTheirLoopsPlayNothingNewAndLeaveTheMusic) {
    MusicWorld w;
    w.Clip("Crackle", 0.125f, 2);
    SoundDef loop;
    loop.sounds = "Crackle";
    loop.looping = true;
    engine::AudioSource* crackle = w.manager->PlaySound(loop, nullptr);
    w.manager->PlayMusic("TrackA", 1, 0, true);
    w.Run(0.3f);
    // The looping effect and the track add up: 0.125 + 0.5 = 0.625.
    EXPECT_NEAR(w.Now(), 0.625f, kNear);
    SoundManager::SetSoundModeSFX(false);
    EXPECT_FALSE(crackle->isPlaying());
    EXPECT_FALSE(w.manager->PlaySound("Crackle"));
    // TrackA is still sounding at this point, so the answer comes from the effects switch and not
    // from the source.
    EXPECT_FALSE(w.manager->IsSoundPlaying("TrackA")) << "with effects off nothing reads as playing";
    w.Run(0.3f);
    EXPECT_NEAR(w.Now(), 0.5f, kNear) << "the music plays on";
}

} // namespace
