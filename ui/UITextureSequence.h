#pragma once
// Scenes may carry it; it does nothing in the game.
#include "engine/scene/Component.h"

class UITextureSequence : public engine::Component {
public:
    static void RegisterType();
};
