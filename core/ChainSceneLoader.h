#pragma once
// Placed in the first scene: when its object starts and that scene is the only one loaded, loads one
// further scene beside it.
#include <string>

#include "engine/scene/Component.h"

class ChainSceneLoader : public engine::Component {
public:
    std::string chainLoadScene; // set in the scene

    static void RegisterType();

protected:
    void Start() override;
};
