#pragma once
// How big one canvas unit is on screen: a constant factor, or scaled with the screen so that a layout
// made for a reference resolution fits any screen, matching its width, its height or a blend of both.
#include "engine/base/EnumLast.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum eScaleMode {
        SM_CONSTANT_PIXEL_SIZE,
        SM_SCALE_WITH_SCREEN_SIZE
    };
    enum eScreenMatchMode {
        SMM_MATCH_WIDTH_OR_HEIGHT,
        SMM_EXPAND,
        SMM_SHRINK
    };

    eScaleMode uiScaleMode = SM_CONSTANT_PIXEL_SIZE;
    float scaleFactor = 1; // constant pixel size
    Vector2 referenceResolution{800, 600};
    eScreenMatchMode screenMatchMode = SMM_MATCH_WIDTH_OR_HEIGHT;
    // 0 matches the width, 1 the height; between, a blend of the two in log space.
    float matchWidthOrHeight = 0;

    // The factor for a screen of this many pixels. Non-positive sizes or factors give 1, logged once.
    float ScaleFor(Vector2 screen) const;

    static void RegisterType();

private:
    mutable bool reported_ = false;
};

template <> struct EnumLast<CanvasScaler::eScaleMode> {
    static constexpr auto value = CanvasScaler::SM_SCALE_WITH_SCREEN_SIZE;
};
template <> struct EnumLast<CanvasScaler::eScreenMatchMode> { static constexpr auto value = CanvasScaler::SMM_SHRINK; };

} // namespace engine
