#pragma once
// Plays one clip on a scene object: volume, pitch, looping, output group, and a blend between flat and
// positional sound with its distance rolloff. A scheduled play counts as playing; a paused one does not.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    enum eRolloff {
        ROLLOFF_LOGARITHMIC = 0,
        ROLLOFF_LINEAR = 1,
        ROLLOFF_CUSTOM = 2
    };

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float spatialBlend = 0; // 0 flat, 1 fully positional
    int rolloffMode = ROLLOFF_LOGARITHMIC;
    float minDistance = 1;   // world units at full volume
    float maxDistance = 500; // beyond it the sound gets no quieter

    float volume() const { return volume_; }
    void SetVolume(float v); // held to 0..1
    float pitch() const { return pitch_; }
    // At or below 0 the voice stays silent where it is.
    void SetPitch(float p);
    void SetLoop(bool value);
    void SetSpatialBlend(float blend);
    int outputGroup() const { return group_; }
    void SetOutputGroup(int group);
    void SetOutputGroup(const std::string& name);

    // From the start, now; a playing source restarts.
    void Play();
    // From the start at that audio-clock time (AudioSystem::DspTime); a past time starts at once.
    void PlayScheduled(double dspTime);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return voice_ >= 0 && !paused_; }
    bool isPaused() const { return voice_ >= 0 && paused_; }
    // Seconds into the clip.
    float time() const;

    // Copies the settings (not the play state) of another source.
    void CopySettings(const AudioSource& from);

    static void RegisterType();

    // The mixer's answer that the play ended (AudioSystem only).
    void OnVoiceEnded(std::uint32_t playId);
    // Left and right gains of this source now, before the master volume.
    void Gains(float& left, float& right) const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Start(std::uint64_t startFrame);
    void SendGains();
    float Step() const;

    float volume_ = 1;
    float pitch_ = 1;
    int group_ = 0;
    int voice_ = -1;
    std::uint32_t playId_ = 0;
    bool paused_ = false;
    float sentLeft_ = -1, sentRight_ = -1;

    friend class AudioSystem;
};

} // namespace engine
