/*
 * Counts frames while debug mode is on and, whenever CountFrame reports a finished interval,
 * renews the text and colour that the label is given on each counted frame.
 */
#include "core/CanvasFPS.h"

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

void CanvasFPS::RegisterType() {
    engine::TypeRegistry::Register<CanvasFPS>("CanvasFPS").Field("updateInterval", &CanvasFPS::updateInterval);
}

// Tested from the highest bound down, so 59.6 is white and 59.4 falls through to green.
engine::Color CanvasFPS::RateColour(float fps) {
    if (fps >= 59.5f) return engine::Color::White();
    if (fps >= 30.0f) return kGreen;
    if (fps >= 15.0f) return kYellow;
    return kRed;
}

void CanvasFPS::Start() {
    timeleft = updateInterval;
    txt = GetComponent<engine::Text>();
}

void CanvasFPS::LateUpdate() {
    if (!Global::debugMode) return;
    float fps = 0;
    if (CountFrame(engine::Time::DeltaTime(), engine::Time::TimeScale(), fps)) {
        FormatRate(fps, fpsText);
        fpsColor = RateColour(fps);
    }
    if (engine::Text* label = txt.Get()) {
        label->color = fpsColor;
        if (label->text != fpsText) label->text = fpsText;
    }
}
