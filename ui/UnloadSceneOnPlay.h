#pragma once
// Scenes may carry it (it was meant for the editor, to unload a scene when play starts); it does nothing.
#include "engine/scene/Component.h"

class UnloadSceneOnPlay : public engine::Component {
public:
    static void RegisterType();
};
