/*
 * Turns a count of burning fires into calls on SoundManager. FireBurning moves the count by one,
 * then UpdateSounds compares the loops it calls for with what the manager reports playing. Started
 * loops are not recorded here.
 */
#include "audio/SoundsController.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/Global.h"
#include "data/SystemVariables.h"
#include "engine/scene/TypeRegistry.h"

void SoundsController::RegisterType() {
    engine::TypeRegistry::Register<SoundsController>("SoundsController")
        .Field("sysAsset", &SoundsController::sysAsset)
        .Field("fireSounds", &SoundsController::fireSounds)
        .Field("bigFireSound", &SoundsController::bigFireSound);
}

void SoundsController::Awake() {
    if (sInst && sInst != this) Global::Assert(false, "Singleton fail. Instance already exists: " + sInst->ToString());
    sInst = this;
    // Settings assigned before waking are kept.
    if (!sys && !sysAsset.empty()) {
        auto loaded = std::make_shared<SystemVariables>();
        SystemVariables::Load(sysAsset, *loaded); // a refused file is logged; the defaults stand
        sys = std::move(loaded);
    }
}

void SoundsController::FireBurning(bool isBurning) {
    firesBurning += isBurning ? 1 : -1;
    if (firesBurning < 0) Global::Assert(false, "Too many fire sounds stopped");
    UpdateSounds();
}

void SoundsController::UpdateSounds() {
    SoundManager* sound = SoundManager::sInst;
    if (!sound) return;
    const int layers = static_cast<int>(fireSounds.size());
    for (int i = 0; i < layers; ++i) {
        const SoundDef& layer = fireSounds[static_cast<std::size_t>(i)];
        const bool playing = sound->IsSoundPlaying(layer.sounds);
        // With two fires and three layers, 0 and 1 are started and 2 is stopped; a layer already
        // right is left alone, so its loop is not restarted.
        if (i < firesBurning && !playing) sound->PlaySound(layer, nullptr);
        else if (i >= firesBurning && playing) sound->StopSound(layer);
    }
    const bool playing = sound->IsSoundPlaying(bigFireSound.sounds);
    if (firesBurning > layers) {
        if (!playing) sound->PlaySound(bigFireSound, nullptr);
        const float fullAt = sys ? sys->bigFireMaxVolumeAt : SystemVariables{}.bigFireMaxVolumeAt;
        // Three layers, five fires and a full count of 4 give 2 / 4, half of the loop's own
        // volume; a setting of zero or less means full volume and avoids the division.
        const float share = fullAt > 0 ? static_cast<float>(firesBurning - layers) / fullAt : 1.0f;
        sound->SetSoundVolume(bigFireSound.sounds, std::clamp(share, 0.0f, 1.0f) * bigFireSound.volume);
    } else if (firesBurning < layers && playing) {
        sound->StopSound(bigFireSound);
    }
}
