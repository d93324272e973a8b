#pragma once
// The game's single sound player: a bank from upper-case sound names to pools of sources, loaded by asset
// label, with plays by name or definition, chained and delayed sounds, the music player with its fades, and
// the effects and music switches that set the listener's volume.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundPool.h"
#include "core/SoundRequests.h"
#include "data/SoundDef.h"
#include "engine/base/EngineState.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"
#include "puzzle/BoardListener.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
} // namespace engine

class TileLevel;

class SoundManager : public engine::SingleInstance<SoundManager>, public SoundRequests {
public:
    using SourceList = std::vector<engine::Ref<engine::AudioSource>>;

    static constexpr int MAX_POLYPHONY = 3; // most sources one sound name may own
    static constexpr bool DEFAULT_WILL_INTERRUPT = false;
    static constexpr const char* SFX_PATH = "Audio/";
    // sInst (SingleInstance): set when its object wakes

    // Scene data.
    std::string audioLabel;                    // the label every clip of the bank carries; none: no bank
    bool frameStartDelay = true;               // wait two frames after waking before loading
    std::string sfxAudioGroup;                 // output group of every source as the bank is built
    std::string musicAudioGroup;               // output group of a track's sources while it plays as music
    float defaultPitchVariationPercentage = 0; // spread given to plays whose pitch is exactly 1
    engine::Ref<TileLevel> board;              // whose sound requests it plays (none: only what it is asked)

    std::map<std::string, SoundPool, std::less<>> audioSet; // the bank
    SoundPool* lastMusicTrack = nullptr;                    // the most recent request; switching music on replays it
    SoundPool* currMusicTrack = nullptr;                    // none after a fade-out has begun or after a stop
    SoundPool* fadeMusicTrack = nullptr;
    float lastMusicTrackVolume = 0;
    float musicFadeSpeed = 1; // volume per second of scaled game time
    int musicFadeDir = 0;     // -1 fading fadeMusicTrack out, 0 none, +1 fading currMusicTrack in
    bool initialised = false; // the bank load has completed, successfully or not

    // The switches: on at every start; writing one sets the listener's volume (1 while either is on).
    static bool soundModeSFX() { return Switches().sfxOn; }
    static void SetSoundModeSFX(bool on);
    static bool soundModeMusic() { return Switches().musicOn; }
    static void SetSoundModeMusic(bool on);

    bool IsInitialised() const { return initialised; }
    bool DoesSoundExist(std::string_view testSound);

    // Each play answers the source it used, or null when nothing played.
    // The general helpers' requests (SoundRequests), as this bank answers them while it is awake.
    void PlayNamed(const std::string& sound) override;
    void PlayAt(const SoundDef& def, engine::Transform* position) override;

    engine::AudioSource* PlaySound(const SoundDef& def, engine::Transform* trans);
    engine::AudioSource* PlaySound(const SoundDef* def, engine::Transform* trans);
    engine::AudioSource* PlaySound(std::string_view sound);
    engine::AudioSource* PlaySound(std::string_view sound, engine::Transform* position);
    engine::AudioSource* PlaySound(std::string_view sound, float volume, engine::Transform* position);
    engine::AudioSource* PlaySound(std::string_view sound, float volume);
    engine::AudioSource* PlaySound(std::string_view sound, float volume, float pitchVariationPercentage);
    // The element at count x fractionalSelection (held to the array).
    engine::AudioSource* PlaySound(const std::vector<std::string>& sounds, float fractionalSelection);
    engine::AudioSource* PlayRandomSound(const std::vector<std::string>& sounds);
    engine::AudioSource* PlaySoundDelayed(std::string_view sound, float delay);
    engine::AudioSource* PlaySoundDelayed(std::string_view sound, float volume, float delay);
    // Play by name: a comma list picks one member; a delay is counted on the audio clock.
    engine::AudioSource* PlaySound(std::string_view sound, float volume, float delay, bool interrupt, float pitch,
                                   engine::Transform* position);
    engine::AudioSource* PlaySound(SoundPool& pool, float volume, float delay, bool interrupt, float pitch,
                                   engine::Transform* position);

    // Plays the sound held back until chainTarget has stopped (or is gone).
    engine::AudioSource* ChainSound(engine::AudioSource* chainTarget, std::string_view sound);
    engine::AudioSource* ChainSound(engine::AudioSource* chainTarget, std::string_view sound,
                                    engine::Transform* position);
    engine::AudioSource* ChainSound(engine::AudioSource* chainTarget, std::string_view sound, float volume,
                                    engine::Transform* position);

    bool IsSoundPlaying(std::string_view sound, bool stop = false);
    bool SetSoundVolume(std::string_view sound, float volume);
    void SetLooping(std::string_view sound, bool looping);
    float SoundLength(std::string_view sound);
    void StopSound(const SoundDef& sound);
    void StopSound(std::string_view sound);
    // Stops each source and detaches it to the scene root, keeping its place in the world.
    void StopSound(const SourceList& aSrcList);
    void StopAllSounds();
    void SetAudioGroup(const SourceList& aSrcList, const std::string& group);
    static void SetRolloff(engine::AudioSource* audio, int rolloffMode);
    static void RandomiseFrequency(engine::AudioSource* aSrc, float difference);
    // The first of sourceSound + 0, 1, 2... that is not playing; "" when one is missing from the bank.
    std::string FindMultisound(std::string_view sourceSound);

    // Music.
    void PlayMusic(std::string_view track, float volume, float delay, bool looping);
    void PlayMusic(SoundPool* musicTrack, float volume, float delay, bool looping);
    void PlayMusic();
    void FadeMusic(bool fadeIn);
    void StopMusic(bool stopFadeMusic);
    bool IsMusicPlaying() const { return currMusicTrack != nullptr; }

    // Adds one clip to the bank under its key, as the labelled load does with each clip it delivers.
    void AddClip(const std::shared_ptr<const engine::AudioClip>& clip);
    // Plays this board's sound requests from now on, and no other board's.
    void ListenTo(TileLevel* level);

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroyInstance() override;

private:
    engine::Routine LoadCR();
    engine::Routine ChainCR(engine::Ref<engine::AudioSource> chainTarget, engine::Ref<engine::AudioSource> held);
    void StartLoad();
    engine::AudioSource* MakeSource(const SoundPool& pool, const engine::AudioSource* settingsFrom);
    // The pool of an upper-cased name, or null.
    SoundPool* Find(std::string_view sound);
    engine::AudioSource* Chain(engine::AudioSource* chainTarget, engine::AudioSource* held);
    bool IsMusic(const SoundPool* pool) const { return pool && (pool == currMusicTrack || pool == fadeMusicTrack); }
    void StopLoopingEffects();
    static void ApplyListenerVolume();

    std::string key_;            // upper-cased look-up name, reused so a play does not allocate
    BoardListener boardListener; // the board's sound requests
    // The player's switches, the current World's (EngineState): both on as a run starts, until the stored
    // choice is read.
    struct SoundSwitches {
        bool sfxOn = true;
        bool musicOn = true;
    };
    static SoundSwitches& Switches() { return engine::EngineState::Of<SoundSwitches>(); }
};
