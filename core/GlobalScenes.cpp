#include "core/GlobalScenes.h"

#include <string>

#include "core/Global.h"
#include "engine/device/NetworkReachability.h"
#include "engine/scene/World.h"

bool GlobalScenes::IsSceneCurrentlyLoaded(std::string_view sceneName) {
    const engine::World* world = engine::World::Current();
    if (!world) return false;
    for (const auto& scene : world->Scenes())
        if (!scene->IsPersistent() && scene->name() == sceneName) return true;
    return false;
}

bool GlobalScenes::IsInternetAvailable(bool onlyWifi) {
    using Reach = engine::NetworkReachability::Reach;
    switch (engine::NetworkReachability::Current()) {
    case Reach::ViaLocalAreaNetwork: return true;
    case Reach::ViaCarrierDataNetwork: return !onlyWifi;
    case Reach::NotReachable: break;
    }
    return false;
}

void GlobalScenes::KeepJustThisScene(std::string_view sceneName) {
    engine::World* world = engine::World::Current();
    if (!world || !IsSceneCurrentlyLoaded(sceneName)) {
        Global::DebugLogWarning("KeepJustThisScene: no scene " + std::string(sceneName) +
                                " is loaded; every scene stays");
        return;
    }
    // One pass over the list as it stands: the unloads wait for the end of the frame, so nothing moves
    // under the walk and it cannot go round for ever.
    for (const auto& scene : world->Scenes())
        if (!scene->IsPersistent() && scene->name() != sceneName) world->UnloadScene(scene.get());
}
