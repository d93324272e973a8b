// The shipped game's sound, headless through the null device: music from the title on, the buttons, a move
// and its level's track, and the two switches from the options menu, which silence at once and are kept
// across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "puzzle/Tile.h"
#include "tests/support/PlayerScreens.h"
#include "ui/ToggleButton.h"

namespace {

// Plays the shipped game while the null audio device captures its mix, and checks sound from two
// sides: what SoundManager reports as playing, and the loudness of the captured samples. The first
// test follows the music from title to list to level; the second turns both switches off, restarts
// and turns music back on. The loudness helper advances the game by a frame, so each reading also
// moves the game on.
class SoundInGame : public gametest::PlayerScreens {
protected:
    // The static cast is unchecked, so it holds only while the fixture runs the game on a
    // NullAudioDevice.
    engine::NullAudioDevice& Out() { return static_cast<engine::NullAudioDevice&>(audio->device()); }
    // Gives an empty string when there is no manager or no current track. The manager keeps its
    // track while music is off, so a name here does not prove that anything is heard.
    std::string CurrentTrack() const {
        SoundManager* s = SoundManager::sInst;
        return s && s->currMusicTrack ? s->currMusicTrack->clip->name() : "";
    }
    bool Playing(const std::string& sound) const { return SoundManager::sInst->IsSoundPlaying(sound); }
    // Peak of one frame's mix, after the 5 ms a switch takes to ramp.
    float NextFrameLoudness() {
        Out().StartCapture();
        // Empties the buffer so the peak comes from the next frame alone, not from samples of an
        // earlier capture.
        Out().ClearCapture();
        Frame();
        float peak = 0;
        const auto& c = Out().Captured();
        // The captured samples hold two channels side by side, so skipping kRampFrames frames
        // means skipping twice as many samples. A capture no longer than the ramp gives a peak of
        // 0.
        for (std::size_t i = 2 * engine::AudioMixer::kRampFrames; i < c.size(); ++i)
            peak = std::max(peak, std::abs(c[i]));
        return peak;
    }
    // The options menu must be up before the tap. A failed ASSERT leaves only this helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Toggle(const std::string& name) {
        ToggleButton* toggle = Find("Canvas/OptionsMenu/Panel/" + name)->GetComponent<ToggleButton>();
        ASSERT_TRUE(toggle);
        ASSERT_TRUE(Tap(toggle->gameObject()));
    }
};

TEST_F(SoundInGame, MusicFromTheTitleOnButtonsAMoveAndTheLevelsTrack) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    EXPECT_EQ(CurrentTrack(), "MusicTitle");
    EXPECT_GT(NextFrameLoudness(), 0.01f) << "the title's music is heard";

    ASSERT_TRUE(Press("Canvas/TitleScreen/PlayButton"));
    EXPECT_TRUE(Playing("ButtonProceed"));
    EXPECT_TRUE(Playing("ButtonSelect"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CurrentTrack(), "MusicLevelSelect");
    // The keys of audioSet are in upper case, unlike the track name "MusicTitle"; at() throws if
    // the key is missing.
    EXPECT_FALSE(SoundManager::sInst->audioSet.at("MUSICTITLE").sources.front().Get()->isPlaying())
        << "the title's music faded out and stopped";
    // Back on the list: the title, and its track again.
    ASSERT_TRUE(Press("Canvas/MasterLevelSelector/BackButton") && Settle());
    EXPECT_TRUE(ScreenOn("TitleScreen"));
    EXPECT_EQ(CurrentTrack(), "MusicTitle");
    ASSERT_TRUE(Press("Canvas/TitleScreen/PlayButton") && Settle());

    ASSERT_TRUE(StartLevel(Find(CampaignButton(1))));
    const std::vector<std::string>& tracks = gm->sys->levelsMusic;
    // Which in-level track comes first is not fixed, so one from the settings' list will do.
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), CurrentTrack()), tracks.end()) << CurrentTrack();
    Tile* box = gm->level->GetTile({0, 0, 2}, TileDefCell::eCellType::C_ITEM);
    ASSERT_TRUE(box && box->def);
    Drag(0, 2, TileDef::eDirection::EAST, 0.2f);
    EXPECT_TRUE(Playing(box->def->moveSound.sounds)) << box->def->moveSound.sounds;
    EXPECT_EQ(Errors(), "");
}

TEST_F(SoundInGame, TheSwitchesSilenceAtOnceAndAreKeptAcrossARestart) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    ASSERT_TRUE(ShowSingle("OptionsMenu"));
    // Effects go off first, so the loudness measured next can only be music; with both off the mix
    // must be exactly 0.
    ASSERT_NO_FATAL_FAILURE(Toggle("SoundSFX"));
    EXPECT_FALSE(SoundManager::soundModeSFX());
    EXPECT_GT(NextFrameLoudness(), 0.01f) << "music plays on with effects off";
    ASSERT_NO_FATAL_FAILURE(Toggle("SoundMusic"));
    EXPECT_FALSE(SoundManager::soundModeMusic());
    EXPECT_EQ(audio->MasterVolume(), 0);
    EXPECT_EQ(NextFrameLoudness(), 0) << "silent at once";

    Restart();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    EXPECT_FALSE(SoundManager::soundModeSFX());
    EXPECT_FALSE(SoundManager::soundModeMusic());
    EXPECT_EQ(NextFrameLoudness(), 0);
    EXPECT_EQ(CurrentTrack(), "MusicTitle") << "remembered while music is off";

    ASSERT_TRUE(ShowSingle("OptionsMenu"));
    ASSERT_NO_FATAL_FAILURE(Toggle("SoundMusic"));
    EXPECT_TRUE(SoundManager::soundModeMusic());
    Frame(2);
    EXPECT_GT(NextFrameLoudness(), 0.01f) << "switching music on plays the title's track again";
}

} // namespace
