#pragma once
// Sound files as assets: the "audio" kind that .wav and .ogg files load as (a std::shared_ptr<const
// AudioClip>, named by the file's stem), and the module's component types.
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioClips {
public:
    // The loader, AudioSource and AudioGroupVolume; once, with the other modules' types.
    static void Register();
    // Reads one sound file now and hands what it needs decoded to the decode workers; null (logged with the
    // asset's name) when it is missing or corrupt.
    static std::shared_ptr<const AudioClip> Load(const std::string& assetName);
};

} // namespace engine
