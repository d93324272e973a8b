/*
 * Registers the audio components in one call, so scene data can name them once it has run.
 */
#include "audio/RegisterAudioTypes.h"

#include "audio/FireSoundTrigger.h"
#include "audio/SoundHelper.h"
#include "audio/SoundManager.h"
#include "audio/SoundsController.h"

void RegisterAudioTypes() {
    SoundManager::RegisterType();
    SoundHelper::RegisterType();
    SoundsController::RegisterType();
    FireSoundTrigger::RegisterType();
}
