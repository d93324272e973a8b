#pragma once
// The game's single sound player. Until the audio engine exists it keeps the bookkeeping that callers rely
// on and plays nothing audible: each play answers the object that stands for the audio source used (active
// while it plays), and a stop switches it off and detaches it to the scene root.
#include <string>
#include <vector>

#include "data/SoundDef.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class SoundManager : public engine::Component {
public:
    static constexpr int MAX_POLYPHONY = 3;       // most sources one sound name may own
    static inline SoundManager* sInst = nullptr;  // set when its object wakes

    bool initialised = false; // the bank has loaded (at once, while there is no bank)
    // The effects and music switches: on at every start, then as the stored settings say.
    static inline bool soundModeSFX = true;
    static inline bool soundModeMusic = true;

    // None for an empty definition. The source's looping flag follows the definition.
    engine::Ref<engine::GameObject> PlaySound(const SoundDef& def, engine::Transform* trans);
    // Stops each source and detaches it to the scene root; a tile stops its live sound with a one-element list.
    void StopSound(const std::vector<engine::Ref<engine::GameObject>>& aSrcList);
    bool IsPlaying(const engine::Ref<engine::GameObject>& source) const;
    // Fades the current track out (false) or in (true); only logged until music plays.
    void FadeMusic(bool fadeIn);
    // Starts a track by name after delay seconds; only remembered and logged until music plays.
    void PlayMusic(const std::string& track, float volume, float delay, bool looping);
    std::string lastMusicTrack; // the track last asked for, as PlayMusic was given it

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::GameObject>> sources; // every source made, idle ones reused by name
    // The board's sound requests (BoardEvents::soundRequested and soundStopRequested).
    engine::EventHandle boardPlayHandle = 0;
    engine::EventHandle boardStopHandle = 0;
};
