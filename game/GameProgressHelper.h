#pragma once
// Sits on the goal panel's screen beside its animator: the end of every intro clip calls OnReadyToPlay,
// which lets the level start.
#include "engine/scene/Component.h"

class GameProgressHelper : public engine::Component {
public:
    void OnReadyToPlay();

    static void RegisterType();
};
