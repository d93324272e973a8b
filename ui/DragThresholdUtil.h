#pragma once
// Scales the UI event system's drag threshold with the screen's density when it starts, so that a drag
// needs the same finger movement on a dense phone screen as on a 160 dpi one; never lowers it.
#include "engine/scene/Component.h"

class DragThresholdUtil : public engine::Component {
public:
    // The threshold for a screen of dpi dots per inch (0: unknown) from one of thresholdPixels.
    static int ThresholdFor(int thresholdPixels, float dpi);

    static void RegisterType();

protected:
    void Start() override;
};
