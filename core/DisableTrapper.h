#pragma once
// A marker with one setting and no behaviour.
#include "engine/scene/Component.h"

class DisableTrapper : public engine::Component {
public:
    bool pauseOnAction = false;

    static void RegisterType();
};
