/*
 * Does its work once, in Start, through a row of early returns: another scene already loaded, no
 * name set, or the named scene already loaded each end it with a log call and no load.
 */
#include "core/ChainSceneLoader.h"

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

void ChainSceneLoader::RegisterType() {
    engine::TypeRegistry::Register<ChainSceneLoader>("ChainSceneLoader")
        .Field("chainLoadScene", &ChainSceneLoader::chainLoadScene);
}

void ChainSceneLoader::Start() {
    engine::World* world = gameObject()->world();
    // The count includes the scene this object came with, so 1 means it is alone.
    const int count = world->LoadedSceneCount();
    if (count > 1) {
        Global::DebugLog("Chain loading, already multiple scenes loaded: (" + std::to_string(count) + ")");
        return;
    }
    if (chainLoadScene.empty()) {
        Global::DebugLogError("ChainSceneLoader: no scene named on " + gameObject()->name() + "; nothing is loaded");
        return;
    }
    if (Global::IsSceneCurrentlyLoaded(chainLoadScene)) {
        Global::DebugLog("Chain loading scene ALREADY LOADED: " + chainLoadScene);
        return;
    }
    Global::DebugLog("Chain loading scene: " + chainLoadScene);
    world->LoadScene(chainLoadScene, engine::LoadSceneMode::Additive);
}
