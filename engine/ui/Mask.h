#pragma once
// Clips everything below its object to the object's rectangle (its screen-aligned box: masks are meant
// for unrotated viewports), for drawing and for pointers alike. Its own graphic, if any, is drawn only
// with showMaskGraphic, and catches pointers either way.
#include "engine/scene/Component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;

    static void RegisterType();
};

} // namespace engine
