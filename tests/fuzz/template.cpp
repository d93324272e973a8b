// A template file: refused with a reason, or accepted, and then it always builds.
#include "engine/scene/Template.h"
#include "app/GameModules.h"
#include "engine/scene/World.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseShippedAssets();
    GameModules::RegisterTypes();
    engine::LogCapture log;
    auto asset = engine::Template::Parse(fuzz::Text(data, size), "fuzz.template.json");
    fuzz::RequireRefusalLogged(asset != nullptr, log, "the template loader");
    if (!asset) return 0;
    engine::World world;
    world.CreateScene("Fuzz");
    fuzz::Require(engine::Instantiate(*asset) != nullptr, "a loaded template builds");
    return 0;
}
