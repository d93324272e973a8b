#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// A scene names a source's clip by its asset name ("sounds/Chime.ogg"); null or "" for none. A name that
// loads nothing refuses the field, and so the file.
template <> struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& v, FieldReader& r) {
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
            v.reset();
            return true;
        }
        if (!j.is_string()) return r.error = "expected a sound's asset name or null", false;
        v = AudioClips::Load(j.get<std::string>());
        if (!v) return r.error = "no sound named \"" + j.get<std::string>() + "\"", false;
        return true;
    }
};

void AudioSource::RegisterType() {
    TypeRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float v) {
    // Clamping lets NaN through, since every comparison with it is false, so it becomes silence
    // here.
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    SendGains();
}

void AudioSource::SetPitch(float p) {
    pitch_ = p;
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || voice_ < 0) return;
    AudioCommand c;
    c.kind = AudioCommand::AC_STEP;
    c.voice = static_cast<std::uint8_t>(voice_);
    c.step = Step();
    audio->Queue(c);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || voice_ < 0) return;
    AudioCommand c;
    c.kind = AudioCommand::AC_LOOP;
    c.voice = static_cast<std::uint8_t>(voice_);
    c.flag = loop;
    audio->Queue(c);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    SendGains();
}

void AudioSource::SetOutputGroup(int group) {
    group_ = group;
    SendGains();
}

void AudioSource::SetOutputGroup(const std::string& name) {
    if (AudioSystem* audio = AudioSystem::Current()) SetOutputGroup(audio->Group(name));
}

// Clip frames to advance per output frame. A 44100 Hz clip at pitch 2 gives 2 * 44100 / 48000 =
// 1.8375. Written as a negated test so that a NaN pitch gives 0 too.
float AudioSource::Step() const {
    if (!clip || !(pitch_ > 0)) return 0.0f;
    return pitch_ * static_cast<float>(clip->sampleRate()) / AudioMixer::kSampleRate;
}

void AudioSource::Gains(float& left, float& right) const {
    const AudioSystem* audio = AudioSystem::Current();
    const float flat = volume_ * (audio ? audio->GroupVolume(group_) : 1.0f);
    left = right = flat;
    if (!(spatialBlend > 0) || !audio) return;
    const Vector3 offset = transform()->position() - audio->ListenerPosition();
    const float distance = offset.Magnitude();
    const float near = std::max(minDistance, 0.0001f);
    // Kept at or above near, so a maximum set below the minimum cannot turn the rolloff round.
    const float far = std::max(maxDistance, near);
    float attenuation = 1;
    // With distances 1 and 11, a sound at 6 gets 1 - 5 / 10 = 0.5 here. Every other mode takes the
    // inverse rule below: at 6 it gets 1 / 6, and from 11 outwards it stays at 1 / 11.
    if (rolloffMode == ROLLOFF_LINEAR)
        attenuation = std::clamp(1.0f - (distance - near) / std::max(far - near, 0.0001f), 0.0f, 1.0f);
    else if (distance > near) attenuation = near / std::min(distance, far);
    // Balance by how far to the side the sound stands: a sound beside the listener leans half-way over.
    const float pan = 0.5f * std::clamp(offset.x / std::max(distance, near), -1.0f, 1.0f);
    // Only the far ear is lowered. A sound straight along positive x has pan 0.5, so left gets
    // half and right stays at 1, where the min cuts off 1.5.
    const float spatialLeft = flat * attenuation * std::min(1.0f, 1.0f - pan);
    const float spatialRight = flat * attenuation * std::min(1.0f, 1.0f + pan);
    left = flat + (spatialLeft - flat) * spatialBlend;
    right = flat + (spatialRight - flat) * spatialBlend;
}

// Compares with the gains last sent, not last computed, so a slow drift still goes out once it
// adds up to 1e-4. This keeps the per-frame call for positional sources from queueing a command
// when nothing moved.
void AudioSource::SendGains() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || voice_ < 0) return;
    float left, right;
    Gains(left, right);
    if (!(pitch_ > 0)) left = right = 0; // silent, and the mixer holds it in place
    if (std::abs(left - sentLeft_) < 1e-4f && std::abs(right - sentRight_) < 1e-4f) return;
    sentLeft_ = left;
    sentRight_ = right;
    AudioCommand c;
    c.kind = AudioCommand::AC_GAIN;
    c.voice = static_cast<std::uint8_t>(voice_);
    c.gainLeft = left;
    c.gainRight = right;
    audio->Queue(c);
}

// The old voice is let go first and stays busy until the mixer has ended it, so a restart runs on
// another voice. When none is free voice_ becomes -1 and the source counts as not playing.
void AudioSource::Start(std::uint64_t startFrame) {
    Stop();
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !clip || clip->frames() == 0) return;
    float left, right;
    Gains(left, right);
    if (!(pitch_ > 0)) left = right = 0;
    voice_ = audio->StartVoice(this, clip, startFrame, loop, Step(), left, right, playId_);
    sentLeft_ = left;
    sentRight_ = right;
    paused_ = false;
}

void AudioSource::Play() { Start(0); }

void AudioSource::PlayScheduled(double dspTime) {
    // Half a second becomes frame 24000. Negative times become 0, a frame the clock has already
    // reached, so they start at once.
    const double frame = std::max(0.0, dspTime) * AudioMixer::kSampleRate;
    Start(static_cast<std::uint64_t>(std::llround(frame)));
}

void AudioSource::Stop() {
    if (voice_ < 0) return;
    if (AudioSystem* audio = AudioSystem::Current()) audio->ReleaseVoice(voice_);
    voice_ = -1;
    paused_ = false;
}

void AudioSource::Pause() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || voice_ < 0 || paused_) return;
    paused_ = true;
    AudioCommand c;
    c.kind = AudioCommand::AC_PAUSE;
    c.voice = static_cast<std::uint8_t>(voice_);
    c.flag = true;
    audio->Queue(c);
}

void AudioSource::UnPause() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || voice_ < 0 || !paused_) return;
    paused_ = false;
    AudioCommand c;
    c.kind = AudioCommand::AC_PAUSE;
    c.voice = static_cast<std::uint8_t>(voice_);
    c.flag = false;
    audio->Queue(c);
}

float AudioSource::time() const {
    const AudioSystem* audio = AudioSystem::Current();
    if (!audio || voice_ < 0 || !clip) return 0.0f;
    return audio->mixer().VoicePosition(voice_) / static_cast<float>(clip->sampleRate());
}

void AudioSource::CopySettings(const AudioSource& from) {
    clip = from.clip;
    loop = from.loop;
    spatialBlend = from.spatialBlend;
    rolloffMode = from.rolloffMode;
    minDistance = from.minDistance;
    maxDistance = from.maxDistance;
    volume_ = from.volume_;
    pitch_ = from.pitch_;
    group_ = from.group_;
}

// Each start gets a new id, so an end that belongs to an earlier play leaves the present one
// alone.
void AudioSource::OnVoiceEnded(std::uint32_t playId) {
    if (playId != playId_) return;
    voice_ = -1;
    paused_ = false;
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
