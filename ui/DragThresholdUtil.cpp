/*
 * When it starts, the current event system's drag threshold is replaced by one scaled to the
 * screen's density; without an event system nothing happens.
 */
#include "ui/DragThresholdUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Screen.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/EventSystem.h"

void DragThresholdUtil::RegisterType() { engine::TypeRegistry::Register<DragThresholdUtil>("DragThresholdUtil"); }

int DragThresholdUtil::ThresholdFor(int thresholdPixels, float dpi) {
    if (!(dpi > 0) || !std::isfinite(dpi)) return thresholdPixels;
    // Bounded before the conversion, so an absurd density gives a large threshold, never an undefined int.
    const double scaled = std::min(static_cast<double>(dpi) * thresholdPixels / 160.0, 1e6);
    // A threshold of 10 becomes 30 at 480 dpi, while at 120 dpi the scaled 7 loses to the original
    // 10.
    return std::max(thresholdPixels, static_cast<int>(scaled));
}

void DragThresholdUtil::Start() {
    if (engine::EventSystem* events = engine::EventSystem::current())
        events->pixelDragThreshold = ThresholdFor(events->pixelDragThreshold, engine::Screen::Dpi());
}
