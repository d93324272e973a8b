/*
 * Plays the configured sound on each enable, without a position; with no SoundManager it logs a
 * warning and the sound is skipped, not queued.
 */
#include "audio/SoundHelper.h"

#include "audio/SoundManager.h"
#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"

void SoundHelper::RegisterType() {
    engine::TypeRegistry::Register<SoundHelper>("SoundHelper").Field("onEnableSound", &SoundHelper::onEnableSound);
}

void SoundHelper::OnEnable() {
    if (SoundManager* sound = SoundManager::sInst) sound->PlaySound(onEnableSound, nullptr);
    else
        Global::DebugLogWarning("SoundHelper on " + gameObject()->name() + ": no SoundManager yet to play " +
                                onEnableSound.sounds);
}
