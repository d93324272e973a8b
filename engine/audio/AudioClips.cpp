#include "engine/audio/AudioClips.h"

#include <any>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroupVolume.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipDecodeWorkers.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClips::Load(const std::string& assetName) {
    std::string text;
    if (!Resources::LoadText(assetName, text)) return nullptr; // logged
    std::string error;
    auto clip = AudioClip::FromBytesForLater(std::filesystem::path(assetName).stem().string(),
                                             std::vector<unsigned char>(text.begin(), text.end()), error);
    if (!clip) Log::Error(assetName + ": not a playable sound (" + error + ")");
    ClipDecodeWorkers::Add(clip);
    return clip;
}

void AudioClips::Register() {
    Resources::RegisterLoader(
        "audio",
        [](const std::string& name, std::any& asset) {
            std::shared_ptr<const AudioClip> clip = Load(name);
            if (!clip) return false;
            asset = clip;
            return true;
        },
        // Reading touches nothing shared, so a sound bank is read on a few threads while the frames go on; what a
        // clip needs decoded is decoded after it has been delivered.
        {".wav", ".ogg"}, true);
    AudioSource::RegisterType();
    AudioGroupVolume::RegisterType();
}

} // namespace engine
