#pragma once
// Decodes clips loaded for later on two threads of their own, at a lower priority than the frames', in the
// order they were handed over, so a sound bank is known at once and decodes while the first frames are
// drawn. A clip played before its turn decodes on the player's thread instead; AudioClip::Decode runs once
// either way.
#include <memory>

namespace engine {

class AudioClip;

class ClipDecodeWorkers {
public:
    static void Add(std::shared_ptr<const AudioClip> clip);
    // Blocks until every clip handed over so far has decoded; for tests and benchmarks.
    static void WaitForAll();
};

} // namespace engine
