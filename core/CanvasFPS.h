#pragma once
// A frame-rate readout on a UI text: every updateInterval seconds of game time it shows the mean frame
// rate, coloured by how smooth it is. It counts only while Global::debugMode is on.
#include <string>

#include "core/FrameRateCount.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class CanvasFPS : public engine::Component, public FrameRateCount {
public:
    std::string fpsText;
    engine::Color fpsColor{0, 0, 0, 0};
    engine::Ref<engine::Text> txt; // the text on its own object, taken when it starts

    // White from 59.5 fps, green from 30, yellow from 15, red below.
    static engine::Color RateColour(float fps);

    static void RegisterType();

protected:
    void Start() override;
    void LateUpdate() override;
};
