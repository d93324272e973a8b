#pragma once
// A component with an immediate-mode GUI pass: while it is enabled on an active object, the debug overlay
// calls its OnGUI once a frame (in the order the passes were enabled), inside which the DebugGui widgets
// may be used.
#include "engine/scene/Component.h"

namespace engine {

class GuiBehaviour : public Component {
public:
    virtual void OnGUI() = 0;

protected:
    // A type that overrides these must call them.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
