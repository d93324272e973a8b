#pragma once
// A frame-rate readout drawn by the debug GUI: the same count as CanvasFPS over 0.5 s while
// Global::debugMode is on, shown in a 100 x 50 label at (400, 0), yellow below 30 fps, green otherwise.
#include <string>

#include "core/FrameRateCount.h"
#include "engine/base/Color.h"
#include "engine/debuggui/GuiBehaviour.h"

class HUDFPS : public engine::GuiBehaviour, public FrameRateCount {
public:
    std::string fpsText;
    engine::Color fpsColor = kGreen;

    void OnGUI() override;

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
};
