#pragma once
// A marker that scenes may carry; it has no fields and does nothing.
#include "engine/scene/Component.h"

class LoadImageData : public engine::Component {
public:
    static void RegisterType();
};
