/*
 * Lends the mixer's fixed set of voices to sources and carries their commands to the mixer once a
 * frame. StartVoice claims a free slot and queues a play; ReleaseVoice only cuts the owner loose
 * and queues a stop. A slot becomes free again in Update, when the mixer reports the end of the
 * play whose id the slot holds. Until then the slot keeps the clip and stream alive, because the
 * queued command points into them.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/VorbisStream.h"
#include "engine/base/Log.h"

namespace engine {

AudioSystem* AudioSystem::current_ = nullptr;

namespace {
constexpr std::size_t kPendingCapacity = 1024;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : previous_(current_), mixer_(std::make_unique<AudioMixer>()), device_(std::move(device)) {
    groups_.reserve(kMaxGroups);
    // Present from the start, so index 0 is valid for every fallback below.
    groups_.push_back({"Master", 1});
    pending_.reserve(kPendingCapacity);
    if (!device_ || !device_->Open(*mixer_)) {
        if (device_)
            Log::Warning(std::string("the ") + device_->Name() + " audio device did not open; playing silently");
        device_ = std::make_unique<NullAudioDevice>();
        device_->Open(*mixer_);
    }
    current_ = this;
}

AudioSystem::~AudioSystem() {
    // Closed before any member goes: voices_ is destroyed ahead of device_ and mixer_, and the
    // mixer reads samples and streams that the slots own.
    device_->Close();
    // Sources that outlive the system must not reach back into it.
    for (VoiceSlot& slot : voices_)
        if (slot.owner) slot.owner->voice_ = -1;
    // Systems can nest; the one that was current at construction takes over again.
    if (current_ == this) current_ = previous_;
}

AudioSystem* AudioSystem::Current() { return current_; }

int AudioSystem::Group(const std::string& name) {
    if (name.empty()) return 0;
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    if (groups_.size() >= kMaxGroups) {
        Log::Warning("too many audio output groups; " + name + " plays in Master");
        return 0;
    }
    groups_.push_back({name, 1});
    return static_cast<int>(groups_.size() - 1);
}

// An index out of range answers with group 0's name, so the reference is valid for any argument.
const std::string& AudioSystem::GroupName(int group) const {
    return groups_[group >= 0 && group < static_cast<int>(groups_.size()) ? group : 0].name;
}

void AudioSystem::SetGroupVolume(int group, float volume) {
    if (group < 0 || group >= static_cast<int>(groups_.size())) return;
    groups_[group].volume = std::clamp(volume, 0.0f, 1.0f);
    RegainGroup(group);
}

float AudioSystem::GroupVolume(int group) const {
    return group >= 0 && group < static_cast<int>(groups_.size()) ? groups_[group].volume : 1.0f;
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioCommand c;
    c.kind = AudioCommand::AC_MASTER;
    c.gainLeft = c.gainRight = masterVolume_;
    Queue(c);
}

// Only voices that still have an owner are regained; one that was let go has no source left to
// compute gains from.
void AudioSystem::RegainGroup(int group) {
    for (VoiceSlot& slot : voices_)
        if (slot.owner && slot.owner->group_ == group) slot.owner->SendGains();
}

// With a capacity of 1024, the 1025th waiting command logs the warning, then nothing more is
// logged until Update resets the flag.
void AudioSystem::Queue(const AudioCommand& command) {
    // Dropping one would leave a voice busy for good (a play) or playing for good (a stop): past the
    // reserve the list grows instead, which only a flood of commands in one frame can cause.
    if (pending_.size() == pending_.capacity() && !warnedFull_) {
        Log::Warning("more audio commands in one frame than " + std::to_string(pending_.size()));
        warnedFull_ = true;
    }
    pending_.push_back(command);
}

// Returns the slot's index and sets playId only when the play was queued; on -1 playId is
// untouched and no slot is taken. The clip must not be null.
int AudioSystem::StartVoice(AudioSource* owner, std::shared_ptr<const AudioClip> clip, std::uint64_t startFrame,
                            bool loop, float step, float gainLeft, float gainRight, std::uint32_t& playId) {
    int free = -1;
    for (int i = 0; i < AudioMixer::kVoices && free < 0; ++i)
        if (!voices_[i].busy) free = i;
    if (free < 0) {
        Log::Warning("all " + std::to_string(AudioMixer::kVoices) + " voices are busy; " + clip->name() +
                     " is not played");
        return -1;
    }
    // A clip of the bank its workers have not reached yet decodes now, so that a play always starts at once
    // and sounds the same in every run; a clip a worker is decoding is waited for.
    clip->Decode();
    if (clip->frames() == 0) return -1; // decoded to nothing (logged)
    VoiceSlot& slot = voices_[free];
    AudioCommand c;
    c.kind = AudioCommand::AC_PLAY;
    if (clip->IsStreamed()) {
        slot.stream = VorbisStream::Open(clip);
        // The slot is not marked busy yet, so leaving here needs no undoing.
        if (!slot.stream) return -1;
        c.stream = slot.stream.get();
    } else {
        // A raw pointer into the clip's storage; it stays good because the slot takes over the
        // shared pointer below.
        c.samples = clip->Samples().data();
    }
    slot.busy = true;
    slot.owner = owner;
    slot.playId = playId = nextPlayId_++;
    c.voice = static_cast<std::uint8_t>(free);
    c.playId = slot.playId;
    c.frames = clip->frames();
    c.channels = static_cast<std::uint8_t>(clip->channels());
    c.startFrame = startFrame;
    c.flag = loop;
    c.step = step;
    c.gainLeft = gainLeft;
    c.gainRight = gainRight;
    slot.clip = std::move(clip);
    Queue(c);
    return free;
}

// The owner is cleared at once, so the source hears nothing of this voice's end, while busy, clip
// and stream stay until Update receives it.
void AudioSystem::ReleaseVoice(int voice) {
    if (voice < 0 || voice >= AudioMixer::kVoices) return;
    voices_[voice].owner = nullptr;
    AudioCommand c;
    c.kind = AudioCommand::AC_STOP;
    c.voice = static_cast<std::uint8_t>(voice);
    Queue(c);
}

// Counts released voices too, as long as their end has not come back.
int AudioSystem::BusyVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const VoiceSlot& s) { return s.busy; }));
}

void AudioSystem::Update(float frameSeconds) {
    // Positional sources follow their objects.
    for (VoiceSlot& slot : voices_)
        if (slot.owner && slot.owner->spatialBlend > 0) slot.owner->SendGains();

    // Stops at the first command the mixer refuses and keeps the rest in order: with 10 waiting
    // and 7 accepted, the last 3 go first next frame.
    std::size_t sent = 0;
    while (sent < pending_.size() && mixer_->Send(pending_[sent])) ++sent;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(sent));
    warnedFull_ = false;

    // After the sending, so that a device mixing inside Advance, like the null one, already plays
    // this frame's commands, and the ends it causes are collected just below.
    device_->Advance(frameSeconds);

    AudioVoiceEnded ended;
    while (mixer_->ReceiveEnded(ended)) {
        VoiceSlot& slot = voices_[ended.voice];
        // An answer for another play than the slot's present one must not free it.
        if (!slot.busy || slot.playId != ended.playId) continue;
        // Told while the slot is still busy, so a play started from within this call cannot land
        // in the slot being cleared.
        if (slot.owner) slot.owner->OnVoiceEnded(ended.playId);
        slot.busy = false;
        slot.owner = nullptr;
        // The mixer is done with this play, so what its command pointed to may go now.
        slot.clip.reset();
        slot.stream.reset();
    }
}

} // namespace engine
