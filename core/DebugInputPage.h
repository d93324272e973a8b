#pragma once
// The input page of the debug options: what the touch-or-mouse test input reads, and the mouse-look
// camera control (Left Alt and the mouse) while the page is shown.
#include "core/DebugOptionsPage.h"
#include "engine/base/Vector3.h"

class DebugInputPage : public DebugOptionsPage {
public:
    void OnOptionsGUI() override;

    static void RegisterType();

private:
    engine::Vector3 touch_;
};
