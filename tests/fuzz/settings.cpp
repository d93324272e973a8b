// The tuning settings: refused with a reason, or read with a rocket that cannot skip a cell in one step.
#include "data/SystemVariables.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    SystemVariables sys;
    const bool loaded = SystemVariables::LoadFromText(fuzz::Text(data, size), "settings/SystemVariables.json", sys);
    fuzz::RequireRefusalLogged(loaded, log, "the settings reader");
    if (loaded)
        fuzz::Require(sys.rocketTopSpeed * SystemVariables::kFixedStep < 1 - sys.rocketLookAheadFraction,
                      "accepted settings keep a rocket within one cell a step");
    return 0;
}
