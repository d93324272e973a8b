#pragma once
// Sits on the transition overlay beside its animator, so that the overlay's clip events reach the screen
// manager: the end of the covering clip and the end of the uncovering clip.
#include "engine/scene/Component.h"

class ScreenManagerHelper : public engine::Component {
public:
    void TransitionInFinish();
    void TransitionOutFinish();

    static void RegisterType();
};
