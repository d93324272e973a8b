#include "core/RootSystemLoader.h"

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

void RootSystemLoader::RegisterType() {
    engine::TypeRegistry::Register<RootSystemLoader>("RootSystemLoader")
        .Field("rootSystemScene", &RootSystemLoader::rootSystemScene)
        .Field("loadMode", &RootSystemLoader::loadMode);
}

void RootSystemLoader::Start() {
    if (rootSystemScene.empty()) {
        Global::DebugLogError("RootSystemLoader: no scene named on " + gameObject()->name() + "; nothing is loaded");
        return;
    }
    if (Global::IsSceneCurrentlyLoaded(rootSystemScene)) return;
    Global::DebugLog("Loading scene: " + rootSystemScene);
    // At the end of the frame; a scene that cannot be loaded is logged there and the loaded ones stay.
    gameObject()->world()->LoadScene(rootSystemScene, loadMode);
}
