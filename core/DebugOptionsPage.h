#pragma once
// One page of the debug options overlay. A DebugOptionsGUI shows the pages found on the objects below it,
// in scene order, one at a time.
#include "engine/scene/Component.h"

class DebugOptionsPage : public engine::Component {
public:
    // Draws the page with the DebugGui widgets; called inside a GUI pass while the page is shown.
    virtual void OnOptionsGUI() = 0;
};
