// An animation clip: refused with a reason, or accepted.
#include "engine/anim/AnimationClip.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    auto clip = engine::AnimationClip::Parse(fuzz::Text(data, size), "anim/Fuzz.json");
    fuzz::RequireRefusalLogged(clip != nullptr, log, "the animation clip reader");
    return 0;
}
