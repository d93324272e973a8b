#pragma once
// Follows where its object has been, a step at a time. The trail is an editor aid only, so while the
// game runs it keeps just the last position.
#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class PositionTracker : public engine::Component {
public:
    int showDuration = 20;
    engine::Color colour{0, 0, 0, 0};
    engine::Color velocityColour{0, 0, 0, 0};
    bool drawInFixedUpdate = false;
    engine::Vector3 lastPos;
    bool lastSet = false;

    static void RegisterType();

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    void Track();
};
