/*
 * Plays the board's and other callers' sounds from pools of audio sources, one pool for each
 * upper-cased name. Clips arrive by an asynchronous labelled load, and each opens a pool with a
 * single source that grows on demand. Plays by name pass the effects switch and the name look-up,
 * then meet music in the pool overload of PlaySound, which picks a source and starts it. Music is
 * tracked by pointers into the bank, and Update moves the volume of the fading track. A name is
 * unknown until its clip has been delivered, so plays made before that log an error and return
 * null.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "audio/SoundsController.h"
#include "core/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "puzzle/BoardEvents.h"
#include "puzzle/TileLevel.h"

namespace {

// Marks a source that Chain has paused. The free-source search in PlaySound passes over it, since
// a paused source would otherwise look idle and be handed to another play.
constexpr const char* kChainPaused = "ChainPaused";

// Writes into the caller's string so that its capacity is reused. The cast to unsigned char is
// needed because std::toupper is undefined for negative char values other than EOF.
void UpperInto(std::string_view name, std::string& out) {
    out.assign(name);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// A random value between -spread and +spread.
float Spread(float spread) { return engine::Random::Range(-spread, spread); }

} // namespace

void SoundManager::RegisterType() {
    engine::TypeRegistry::Register<SoundManager>("SoundManager")
        .Field("audioLabel", &SoundManager::audioLabel)
        .Field("frameStartDelay", &SoundManager::frameStartDelay)
        .Field("sfxAudioGroup", &SoundManager::sfxAudioGroup)
        .Field("musicAudioGroup", &SoundManager::musicAudioGroup)
        .Field("defaultPitchVariationPercentage", &SoundManager::defaultPitchVariationPercentage)
        .Field("musicFadeSpeed", &SoundManager::musicFadeSpeed)
        .Field("board", &SoundManager::board);
}

// ---- the bank ----

void SoundManager::Awake() {
    // The instance is set before the board is listened to, because the board handlers compare
    // sInst with this and ignore requests on a mismatch.
    if (sInst && sInst != this) Global::Assert(false, "Singleton fail. Instance already exists: " + sInst->ToString());
    sInst = this;
    SoundRequests::Answer(this);
    key_.reserve(64);
    ListenTo(board.Get());
    if (frameStartDelay && !audioLabel.empty()) engine::StartRoutine(this, LoadCR());
    else StartLoad();
}

// Also works with a null level, which is what Awake passes when the scene names no board.
void SoundManager::ListenTo(TileLevel* level) {
    board = level;
    boardListener.ListenTo(level);
    // The board's sounds have no position; it keeps the source's object only for a tile's live sound.
    boardListener.On(&BoardEvents::soundRequested,
                     [this](const SoundDef& def, engine::Ref<engine::GameObject>& source) {
                         // A manager that is no longer the current instance stays quiet, so two
                         // managers listening to one board do not both play a request.
                         if (sInst != this) return;
                         engine::AudioSource* played = PlaySound(def, nullptr);
                         // The object goes back to the board through the reference parameter, and
                         // a later stop request names the sound by it. It is null when nothing
                         // played.
                         source = played ? played->gameObject() : nullptr;
                     });
    boardListener.On(&BoardEvents::soundStopRequested, [this](const engine::Ref<engine::GameObject>& source) {
        if (sInst != this) return;
        if (engine::GameObject* obj = source.Get()) StopSound(SourceList{obj->GetComponent<engine::AudioSource>()});
    });
}

// The board handlers capture a raw this, so they have to be disconnected before the manager goes
// away.
void SoundManager::OnDestroyInstance() {
    boardListener.Stop();
    SoundRequests::Leave(this);
}

void SoundManager::PlayNamed(const std::string& sound) { PlaySound(sound); }

// The rolloff is changed only for a play that has a position and found a source; a refused play
// leaves nothing to adjust.
void SoundManager::PlayAt(const SoundDef& def, engine::Transform* position) {
    engine::AudioSource* source = PlaySound(def, position);
    if (position && source) SetRolloff(source, engine::AudioSource::ROLLOFF_LINEAR);
}

engine::Routine SoundManager::LoadCR() {
    co_await engine::WaitFrames(2);
    StartLoad();
}

void SoundManager::StartLoad() {
    if (initialised) return;
    if (audioLabel.empty()) {
        initialised = true; // a manager without a bank: every name stays unknown
        return;
    }
    // The load can finish after the manager is destroyed, so the callbacks hold a Ref and test it
    // instead of capturing this.
    engine::Ref<SoundManager> self(this);
    engine::Resources::LoadLabelAsync(
        audioLabel, "audio",
        [self](const std::string&, const std::any& asset) {
            // The pointer form of any_cast gives null for an asset of another type, so such an
            // asset is skipped without an exception.
            if (SoundManager* m = self.Get())
                if (auto* clip = std::any_cast<std::shared_ptr<const engine::AudioClip>>(&asset)) m->AddClip(*clip);
        },
        [self](bool) {
            if (SoundManager* m = self.Get()) m->initialised = true;
        });
}

// The key is the clip's name up to its first underscore, in upper case: "burn_loop" is stored as
// "BURN", and a name without an underscore is used whole. Two clips that share the part before the
// underscore therefore collide; the first keeps the key and the second is dropped with an assert.
void SoundManager::AddClip(const std::shared_ptr<const engine::AudioClip>& clip) {
    const std::string& name = clip->name();
    std::string key;
    UpperInto(std::string_view(name).substr(0, name.find('_')), key);
    if (audioSet.count(key)) {
        std::string upper;
        UpperInto(name, upper);
        Global::Assert(false, "Already have audio key: " + upper);
        return;
    }
    SoundPool& pool = audioSet[key];
    pool.key = key;
    pool.clip = clip;
    pool.sources.reserve(MAX_POLYPHONY);
    // One source is made at once, so PlayMusic, which refuses a track with no sources, can use the
    // pool straight after loading.
    pool.sources.emplace_back(MakeSource(pool, nullptr));
}

engine::AudioSource* SoundManager::MakeSource(const SoundPool& pool, const engine::AudioSource* settingsFrom) {
    engine::GameObject* obj = engine::GameObject::Create(pool.clip->name(), transform());
    auto* source = obj->AddComponent<engine::AudioSource>();
    if (settingsFrom) {
        source->CopySettings(*settingsFrom);
    } else {
        source->clip = pool.clip;
        source->SetOutputGroup(sfxAudioGroup);
    }
    return source;
}

// Leaves the upper-cased name in key_, which the callers' log messages read after a failed
// look-up. The next look-up overwrites it.
SoundPool* SoundManager::Find(std::string_view sound) {
    UpperInto(sound, key_);
    auto it = audioSet.find(key_);
    return it == audioSet.end() ? nullptr : &it->second;
}

bool SoundManager::DoesSoundExist(std::string_view testSound) { return Find(testSound) != nullptr; }

// ---- playing ----

engine::AudioSource* SoundManager::PlaySound(const SoundDef* def, engine::Transform* trans) {
    return def ? PlaySound(*def, trans) : nullptr;
}

engine::AudioSource* SoundManager::PlaySound(const SoundDef& def, engine::Transform* trans) {
    float pitch = def.pitch;
    // The variation is a percentage applied as an absolute offset: pitch 1 with 10 gives a value
    // from 0.9 to 1.1. A definition with no variation and pitch 1 still gets the manager's default
    // spread in the overload by name.
    if (def.pitchVariationPercentage > 0) pitch += Spread(def.pitchVariationPercentage / 100.0f);
    engine::AudioSource* source = PlaySound(def.sounds, def.volume, def.delay, def.interrupt, pitch, trans);
    // Written for looping and non-looping definitions alike, because a pooled source keeps the
    // flag from its previous play.
    if (source) source->SetLoop(def.looping);
    return source;
}

engine::AudioSource* SoundManager::PlaySound(std::string_view sound) {
    return sound.empty() ? nullptr : PlaySound(sound, 1, 0, false, 1, nullptr);
}
engine::AudioSource* SoundManager::PlaySound(std::string_view sound, engine::Transform* position) {
    return PlaySound(sound, 1, 0, false, 1, position);
}
engine::AudioSource* SoundManager::PlaySound(std::string_view sound, float volume, engine::Transform* position) {
    return PlaySound(sound, volume, 0, false, 1, position);
}
engine::AudioSource* SoundManager::PlaySound(std::string_view sound, float volume) {
    return PlaySound(sound, volume, 0, false, 1, nullptr);
}
engine::AudioSource* SoundManager::PlaySound(std::string_view sound, float volume, float pitchVariationPercentage) {
    return PlaySound(sound, volume, 0, false, 1 + Spread(pitchVariationPercentage / 100.0f), nullptr);
}
engine::AudioSource* SoundManager::PlaySoundDelayed(std::string_view sound, float delay) {
    return PlaySound(sound, 1, delay, false, 1, nullptr);
}
engine::AudioSource* SoundManager::PlaySoundDelayed(std::string_view sound, float volume, float delay) {
    return PlaySound(sound, volume, delay, false, 1, nullptr);
}

engine::AudioSource* SoundManager::PlaySound(const std::vector<std::string>& sounds, float fractionalSelection) {
    if (sounds.empty()) {
        Global::DebugLogWarning("No sounds to choose from");
        return nullptr;
    }
    const int count = static_cast<int>(sounds.size());
    // A selection outside 0..1 (or not a number) is held to the array's ends.
    const float f = fractionalSelection > 0 ? fractionalSelection : 0.0f;
    // With four sounds, 0.5 gives index 2, while 1.0 gives 4 and is held to 3. The fraction is
    // limited before the cast because converting an out-of-range float to int is undefined.
    const int index = std::min(static_cast<int>(std::min(f, 1.0f) * count), count - 1);
    return PlaySound(sounds[static_cast<std::size_t>(index)]);
}

engine::AudioSource* SoundManager::PlayRandomSound(const std::vector<std::string>& sounds) {
    if (sounds.empty()) {
        Global::DebugLogWarning("No sounds to choose from");
        return nullptr;
    }
    return PlaySound(Global::GetRandomString(sounds));
}

engine::AudioSource* SoundManager::PlaySound(std::string_view sound, float volume, float delay, bool interrupt,
                                             float pitch, engine::Transform* position) {
    // Exactly 1 means that the caller has no pitch of its own. A default of 5 then gives a pitch
    // from 0.95 to 1.05. The draw is made before the checks below, so a play they refuse has still
    // used the random generator.
    if (pitch == 1) pitch = 1 + Spread(defaultPitchVariationPercentage) / 100.0f;
    if (sound.empty() || !Switches().sfxOn) return nullptr;
    // Declared outside the branch because sound is a view and must not outlive the string it
    // points into.
    std::string picked;
    if (sound.find(',') != std::string_view::npos) {
        picked = Global::RandomStringList(sound, ',');
        sound = picked;
    }
    SoundPool* pool = Find(sound);
    if (!pool) {
        Global::DebugLogError("No sound to play: " + key_);
        return nullptr;
    }
    return PlaySound(*pool, volume, delay, interrupt, pitch, position);
}

// Picks a source in this order: the first one if interrupting, then an idle one, then a new one
// while the pool has room, and finally the last one, cut off. The effects switch is not consulted
// here, which is what lets music play with effects off.
engine::AudioSource* SoundManager::PlaySound(SoundPool& pool, float volume, float delay, bool interrupt, float pitch,
                                             engine::Transform* position) {
    // Sources destroyed with the object a positional play put them under leave the pool.
    auto& sources = pool.sources;
    // After this step each reference left in the pool is live, so the code below uses them without
    // null checks.
    sources.erase(std::remove_if(sources.begin(), sources.end(), [](const auto& s) { return !s.Get(); }),
                  sources.end());
    // Losing the last source is not an error; a fresh one is built from the clip, and front() and
    // back() below are valid.
    if (sources.empty()) sources.emplace_back(MakeSource(pool, nullptr));

    engine::AudioSource* source = nullptr;
    bool forced = false;
    if (interrupt) {
        // An interrupting play uses the first source even if it is busy. Music relies on this,
        // because the fades change the volume of the first source only.
        source = sources.front().Get();
        forced = true;
    } else {
        for (const auto& ref : sources) {
            engine::AudioSource* s = ref.Get();
            if (!s->isPlaying() && !s->gameObject()->CompareTag(kChainPaused)) {
                source = s;
                break;
            }
        }
    }
    if (!source) {
        if (static_cast<int>(sources.size()) < MAX_POLYPHONY) {
            engine::AudioSource* first = sources.front().Get();
            source = MakeSource(pool, first);
            source->Stop();
            Global::Assert(source != nullptr, "Adding a null sound to list");
            sources.emplace_back(source);
        } else {
            Global::DebugLog("Too many sounds playing: " + sources.front().Get()->gameObject()->name());
            // With three sources in the pool and none free, a fourth play restarts the third
            // source, and the sound it was playing is lost.
            source = sources.back().Get();
            forced = true;
        }
    }
    if (source->isPlaying() && !forced) return source;

    if (position) {
        source->SetSpatialBlend(1);
        // The source now lives under the caller's transform and is destroyed with that object
        // unless StopSound detaches it first.
        source->transform()->SetParent(position, true);
    } else {
        source->SetSpatialBlend(0);
    }
    Global::Assert(pitch > 0, "0 pitch will not sound");
    source->SetPitch(pitch);
    source->SetVolume(volume);
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    // Without a current audio system there is no clock to schedule against, so the delay is
    // dropped and the sound starts at once.
    if (delay > 0 && audio) source->PlayScheduled(audio->DspTime() + delay);
    else source->Play();
    return source;
}

// ---- chained sounds ----

engine::AudioSource* SoundManager::ChainSound(engine::AudioSource* chainTarget, std::string_view sound) {
    return Chain(chainTarget, PlaySound(sound));
}
engine::AudioSource* SoundManager::ChainSound(engine::AudioSource* chainTarget, std::string_view sound,
                                              engine::Transform* position) {
    return Chain(chainTarget, PlaySound(sound, 1, 0, false, 1, position));
}
engine::AudioSource* SoundManager::ChainSound(engine::AudioSource* chainTarget, std::string_view sound, float volume,
                                              engine::Transform* position) {
    return Chain(chainTarget, PlaySound(sound, volume, 0, false, 1, position));
}

// The sound is started by the normal path and paused straight away, so it already has its source,
// volume and pitch when the wait ends. The tag reserves that source until ChainCR releases it.
engine::AudioSource* SoundManager::Chain(engine::AudioSource* chainTarget, engine::AudioSource* held) {
    if (!held) return nullptr;
    held->Pause();
    held->gameObject()->SetTag(kChainPaused);
    engine::StartRoutine(this, ChainCR(chainTarget, held));
    return held;
}

// Takes Refs because either source may be destroyed during the wait. If the held one is gone,
// there is nothing left to resume.
engine::Routine SoundManager::ChainCR(engine::Ref<engine::AudioSource> chainTarget,
                                      engine::Ref<engine::AudioSource> held) {
    // A target that is gone counts as stopped.
    while (chainTarget.Get() && chainTarget.Get()->isPlaying()) co_await engine::WaitForFixedStep();
    if (engine::AudioSource* source = held.Get()) {
        source->UnPause();
        // Gives the source back to the pool search, which would skip it for good if the tag
        // stayed.
        source->gameObject()->SetTag("Untagged");
    }
}

// ---- control and queries ----

bool SoundManager::IsSoundPlaying(std::string_view sound, bool stop) {
    // With effects off the answer is false before any look-up, and stop has no effect.
    if (!Switches().sfxOn) return false;
    SoundPool* pool = Find(sound);
    if (!pool) {
        Global::DebugLogError("No sound to play: " + key_);
        return false;
    }
    bool playing = false;
    for (const auto& ref : pool->sources) {
        engine::AudioSource* s = ref.Get();
        if (!s || !s->isPlaying()) continue;
        playing = true;
        if (stop) s->Stop();
    }
    return playing;
}

// The result tells whether the name is in the bank, not whether anything was playing.
bool SoundManager::SetSoundVolume(std::string_view sound, float volume) {
    SoundPool* pool = Find(sound);
    if (!pool) return false;
    for (const auto& ref : pool->sources)
        if (engine::AudioSource* s = ref.Get()) s->SetVolume(volume);
    return true;
}

void SoundManager::SetLooping(std::string_view sound, bool looping) {
    SoundPool* pool = Find(sound);
    if (!pool) {
        Global::DebugLogError("No sound to set loop: " + key_);
        return;
    }
    for (const auto& ref : pool->sources)
        if (engine::AudioSource* s = ref.Get()) s->SetLoop(looping);
}

float SoundManager::SoundLength(std::string_view sound) {
    SoundPool* pool = Find(sound);
    if (!pool) {
        Global::DebugLogWarning("Sound not found (to get length): " + key_);
        return 0;
    }
    return pool->clip->length();
}

void SoundManager::StopSound(const SoundDef& sound) { StopSound(std::string_view(sound.sounds)); }

void SoundManager::StopSound(std::string_view sound) {
    SoundPool* pool = Find(sound);
    if (!pool) {
        Global::DebugLogWarning("No sound to STOP: " + key_);
        return;
    }
    StopSound(pool->sources);
}

void SoundManager::StopSound(const SourceList& aSrcList) {
    for (const auto& ref : aSrcList) {
        engine::AudioSource* s = ref.Get();
        if (!s) continue;
        s->Stop();
        // Detaching a positional source means that the later destruction of the object it was
        // under no longer takes the source out of the pool.
        s->transform()->SetParent(nullptr, true);
    }
}

void SoundManager::StopAllSounds() {
    for (auto& [key, pool] : audioSet) {
        // Clears currMusicTrack as well as stopping its sources. If it stayed set, a later
        // PlayMusic for the same track would return early as already current.
        StopMusic(false);
        StopSound(pool.sources);
    }
}

void SoundManager::SetAudioGroup(const SourceList& aSrcList, const std::string& group) {
    for (const auto& ref : aSrcList)
        if (engine::AudioSource* s = ref.Get()) s->SetOutputGroup(group);
}

void SoundManager::SetRolloff(engine::AudioSource* audio, int rolloffMode) {
    if (audio) audio->rolloffMode = rolloffMode;
}

// The difference is a fraction, not a percentage as in the plays: 0.1 gives a pitch from 0.9 to
// 1.1.
void SoundManager::RandomiseFrequency(engine::AudioSource* aSrc, float difference) {
    if (aSrc) aSrc->SetPitch(1 + Spread(difference));
}

// For "hit" with HIT0 playing and HIT1 idle the answer is "hit1", in the caller's own case. The
// numbers must run from 0 without a gap, because the search ends at the first missing name. The
// limit of 1000 keeps the loop finite.
std::string SoundManager::FindMultisound(std::string_view sourceSound) {
    for (int i = 0; i < 1000; ++i) {
        std::string name = std::string(sourceSound) + std::to_string(i);
        if (!DoesSoundExist(name)) return "";
        if (!IsSoundPlaying(name)) return name;
    }
    Global::DebugLogError("Infinite loop on FindMultisound: " + std::string(sourceSound));
    return "";
}

// ---- music ----

void SoundManager::PlayMusic(std::string_view track, float volume, float delay, bool looping) {
    UpperInto(track, key_);
    auto it = audioSet.find(key_);
    if (it == audioSet.end()) {
        Global::DebugLogError("No MUSIC to play: " + key_);
        return;
    }
    // The address can be kept in the track pointers because std::map does not move its entries
    // when others are added.
    PlayMusic(&it->second, volume, delay, looping);
}

// Before any track has been requested lastMusicTrack is null, and the call below only logs and
// returns.
void SoundManager::PlayMusic() { PlayMusic(lastMusicTrack, lastMusicTrackVolume, 0, true); }

void SoundManager::PlayMusic(SoundPool* musicTrack, float volume, float delay, bool looping) {
    Global::DebugLog("Play music: " + (musicTrack ? musicTrack->key : std::string("none")));
    if (!musicTrack || musicTrack->sources.empty()) return;
    // Asking for the current track neither restarts it nor applies the new volume.
    if (musicTrack == currMusicTrack) return;
    // The track asked for is the one fading out: its fade would silence and stop this request.
    if (musicTrack == fadeMusicTrack) {
        fadeMusicTrack = nullptr;
        musicFadeDir = 0;
    }
    if (currMusicTrack) {
        // Only one track fades at a time; an older one still fading would otherwise play on for ever.
        StopMusic(true);
        // The outgoing track is handed to Update, which lowers it while the new one starts at its
        // requested volume, so the two overlap. At a fade speed of 1, a track at volume 0.5 takes
        // half a second to go.
        fadeMusicTrack = currMusicTrack;
        musicFadeDir = -1;
    }
    // The request is recorded before the switch is tested, so a track asked for while music is off
    // can start when music is switched on.
    lastMusicTrackVolume = volume;
    lastMusicTrack = currMusicTrack = musicTrack;
    if (!Switches().musicOn) return;
    SetAudioGroup(musicTrack->sources, musicAudioGroup);
    // Calling the pool overload directly avoids both the effects switch and the default pitch
    // spread, which belong to the overload by name.
    if (engine::AudioSource* source = PlaySound(*musicTrack, volume, delay, true, 1, nullptr)) source->SetLoop(looping);
}

void SoundManager::FadeMusic(bool fadeIn) {
    if (!currMusicTrack) return;
    engine::AudioSource* first = currMusicTrack->sources.empty() ? nullptr : currMusicTrack->sources.front().Get();
    if (fadeIn) {
        musicFadeDir = 1;
        if (first) first->SetVolume(0);
        return;
    }
    StopMusic(true); // as above: the older fading track stops rather than being forgotten
    fadeMusicTrack = currMusicTrack;
    musicFadeDir = -1;
    // With no current track, a new request for this one is not taken as already playing; PlayMusic
    // finds it in fadeMusicTrack and cancels the fade.
    currMusicTrack = nullptr;
}

void SoundManager::StopMusic(bool stopFadeMusic) {
    // A reference to the member pointer, so that setting track to null below clears the chosen
    // member and not a local copy.
    SoundPool*& track = stopFadeMusic ? fadeMusicTrack : currMusicTrack;
    if (!track) return;
    StopSound(track->sources);
    track = nullptr;
}

void SoundManager::Update() {
    if (musicFadeDir == 0) return;
    engine::FrameActivity::KeepAwake(); // the fade moves on its own, with nothing on screen changing
    SoundPool* track = musicFadeDir < 0 ? fadeMusicTrack : currMusicTrack;
    engine::AudioSource* first = track && !track->sources.empty() ? track->sources.front().Get() : nullptr;
    // The faded track may have lost its source, or there may be no track at all. The fade ends
    // here, otherwise it would keep the frames awake with nothing to change.
    if (!first) {
        musicFadeDir = 0;
        return;
    }
    // The direction gives the sign of the step: at speed 1 and a frame of 0.02 seconds the volume
    // moves by 0.02.
    first->SetVolume(first->volume() + engine::Time::DeltaTime() * musicFadeDir * musicFadeSpeed);
    if (musicFadeDir < 0 && first->volume() <= 0) {
        first->SetVolume(0);
        musicFadeDir = 0;
        // Stops the track's sources and clears fadeMusicTrack, which was still needed above to
        // find the source.
        StopMusic(true);
    } else if (musicFadeDir > 0 && first->volume() >= 1) {
        first->SetVolume(1);
        musicFadeDir = 0;
    }
}

// ---- the switches ----

void SoundManager::ApplyListenerVolume() {
    if (engine::AudioSystem* audio = engine::AudioSystem::Current())
        audio->SetMasterVolume(Switches().sfxOn || Switches().musicOn ? 1.0f : 0.0f);
}

void SoundManager::StopLoopingEffects() {
    for (auto& [key, pool] : audioSet) {
        // Music loops too, but it follows its own switch and must survive effects being turned
        // off.
        if (IsMusic(&pool)) continue;
        for (const auto& ref : pool.sources) {
            engine::AudioSource* s = ref.Get();
            // Paused loops are included because a chained one, held silent for now, is waiting to
            // be resumed by ChainCR.
            if (s && s->loop && (s->isPlaying() || s->isPaused())) StopSound(SourceList{ref});
        }
    }
}

void SoundManager::SetSoundModeSFX(bool on) {
    // Stored first, because plays by name test this switch and would still be refused when fires
    // are restarted below.
    Switches().sfxOn = on;
    // Effects off silences the loops that are running too (fires, a rocket in flight), not only new plays.
    if (!on && sInst) sInst->StopLoopingEffects();
    ApplyListenerVolume();
    // ...and on again, the fires still burning are heard again.
    if (on && SoundsController::sInst) SoundsController::sInst->UpdateSounds();
}

void SoundManager::SetSoundModeMusic(bool on) {
    Switches().musicOn = on;
    if (sInst) {
        // Needed when switching on as well: a track requested while music was off is already
        // current, and PlayMusic would return early for it. StopMusic leaves lastMusicTrack alone,
        // so the replay still knows what to start.
        sInst->StopMusic(false);
        if (on) sInst->PlayMusic();
    }
    ApplyListenerVolume();
}
