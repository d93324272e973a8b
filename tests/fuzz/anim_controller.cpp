// An animation controller: refused with a reason, or accepted.
#include "engine/anim/AnimatorController.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseShippedAssets(); // a state may name its clip by asset name
    engine::LogCapture log;
    auto controller = engine::AnimatorController::Parse(fuzz::Text(data, size), "anim/Fuzz.json");
    fuzz::RequireRefusalLogged(controller != nullptr, log, "the animation controller reader");
    return 0;
}
