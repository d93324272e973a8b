#pragma once
// The audio of one running game: the mixer, the device it plays through, the named output groups, the
// master (listener) volume and the audio clock. Its owner (the executable, a test) makes one; it is current
// while it lives, and sources play through the current one (none: they stay silent).
//
// Sources queue their commands during the frame; Update, in the audio phase of the frame, sends them to the
// mixer, lets a null device mix the frame's time, and hands back the voices that ended.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VorbisStream.h" // complete for the voices' unique_ptr, which clang instantiates here
#include "engine/base/Vector3.h"

namespace engine {

class AudioClip;
class AudioDevice;
class AudioSource;

class AudioSystem {
public:
    static constexpr int kMaxGroups = 16;

    // Opens the device; when it does not open, logs it and plays through a null device instead.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();

    AudioDevice& device() { return *device_; }
    AudioMixer& mixer() { return *mixer_; }
    const AudioMixer& mixer() const { return *mixer_; }
    // The audio clock: seconds mixed since start; runs on while the game's time scale is 0.
    double DspTime() const { return mixer_->ClockSeconds(); }

    // Output groups by name, made on first use (up to kMaxGroups; beyond that the first group). Group 0 is
    // "Master", where sources without a group play.
    int Group(const std::string& name);
    const std::string& GroupName(int group) const;
    void SetGroupVolume(int group, float volume);
    float GroupVolume(int group) const;
    // The listener's volume over everything, 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetListenerPosition(Vector3 position) { listener_ = position; }
    Vector3 ListenerPosition() const { return listener_; }

    // Phase 9 of the frame.
    void Update(float frameSeconds);

    // For AudioSource: a free voice for a new play of clip, or -1 (logged) when all are busy. A clip not
    // decoded yet is decoded first.
    int StartVoice(AudioSource* owner, std::shared_ptr<const AudioClip> clip, std::uint64_t startFrame, bool loop,
                   float step, float gainLeft, float gainRight, std::uint32_t& playId);
    // The source lets go of its voice (it stops, or goes away); the voice stays busy until it has ended.
    void ReleaseVoice(int voice);
    void Queue(const AudioCommand& command);
    int BusyVoices() const;

private:
    struct VoiceSlot {
        bool busy = false;
        std::uint32_t playId = 0;
        AudioSource* owner = nullptr;          // cleared when the source lets go
        std::shared_ptr<const AudioClip> clip; // kept alive until the mixer is done with it
        std::unique_ptr<VorbisStream> stream;
    };
    struct GroupSlot {
        std::string name;
        float volume = 1;
    };

    void RegainGroup(int group);

    static AudioSystem* current_;
    AudioSystem* previous_ = nullptr;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::array<VoiceSlot, AudioMixer::kVoices> voices_{};
    std::vector<GroupSlot> groups_;
    std::vector<AudioCommand> pending_; // this frame's commands, sent in Update
    std::uint32_t nextPlayId_ = 1;
    float masterVolume_ = 1;
    Vector3 listener_;
    bool warnedFull_ = false;
};

} // namespace engine
