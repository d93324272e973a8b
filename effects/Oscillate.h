#pragma once
// Swings its object back and forth for ever between where it starts and start + direction, each way
// taking duration seconds. Objects at different places start at different points of the swing.
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

class Oscillate : public engine::Component {
public:
    engine::EaseType moveTween = engine::Ease::Default;
    engine::Vector3 direction{0, 0, 0.2f};
    float duration = 1.0f;
    float timeOffsetScale = 0.2f;

    // Seconds into the swing that an object at this world position starts.
    static float StartPhase(engine::Vector3 worldPosition, float timeOffsetScale, float duration);

    static void RegisterType();

protected:
    void Start() override;
};
