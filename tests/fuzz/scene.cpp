// A scene file: refused whole with a reason, or built and woken; a refused one leaves nothing behind.
#include "app/GameModules.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseShippedAssets();
    GameModules::RegisterTypes();
    engine::LogCapture log;
    engine::World world;
    engine::Scene* scene = world.CreateScene("Fuzz");
    const bool loaded = engine::SceneFile::LoadText(world, fuzz::Text(data, size), "fuzz.scene.json", *scene);
    fuzz::RequireRefusalLogged(loaded, log, "the scene loader");
    if (!loaded) fuzz::Require(scene->roots().empty(), "a refused scene leaves no object behind");
    return 0;
}
