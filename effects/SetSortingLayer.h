#pragma once
// Puts the renderer on its object (a particle system's or any other) on a named sorting layer.
#include <string>

#include "engine/scene/Component.h"

class SetSortingLayer : public engine::Component {
public:
    std::string sortLayer = "Foreground";

    static void RegisterType();

protected:
    void Start() override;
};
