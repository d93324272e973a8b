#pragma once
// Placed in a scene that needs the game's systems: when its object starts, loads the scene that holds them
// unless it is loaded already.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

class RootSystemLoader : public engine::Component {
public:
    std::string rootSystemScene = "Main";
    engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single;

    static void RegisterType();

protected:
    void Start() override;
};
