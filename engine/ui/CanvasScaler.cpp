/*
 * Works out how many screen pixels one canvas unit covers, either as a fixed factor or from the
 * ratios of the screen to a reference resolution. The result is always finite and above 0, since
 * unusable settings are refused with 1 and logged once per component.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void CanvasScaler::RegisterType() {
    TypeRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    auto refuse = [this](const std::string& why) {
        if (!reported_) Log::Error("CanvasScaler on " + gameObject()->name() + ": " + why + "; scaling by 1");
        reported_ = true;
        return 1.0f;
    };
    if (uiScaleMode == SM_CONSTANT_PIXEL_SIZE) {
        // Written as a negated comparison so that NaN, which fails every ordering test, is refused
        // too.
        if (!(scaleFactor > 0) || !std::isfinite(scaleFactor)) return refuse("scale factor must be above 0");
        return scaleFactor;
    }
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0))
        return refuse("reference resolution must be above 0 in both directions");
    if (!(screen.x > 0) || !(screen.y > 0)) return refuse("the screen has no size");
    float w = screen.x / referenceResolution.x;
    float h = screen.y / referenceResolution.y;
    float scale = 1;
    switch (screenMatchMode) {
    // The smaller ratio keeps the whole reference area on screen: 1600 by 900 against 800 by 600
    // gives ratios 2 and 1.5, so 1.5 here and 2 when shrinking.
    case SMM_EXPAND: scale = std::min(w, h); break;
    case SMM_SHRINK: scale = std::max(w, h); break;
    case SMM_MATCH_WIDTH_OR_HEIGHT:
    default:
        // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at a match of
        // 0.5 meet at log 0, a factor of 1, where a plain average would give 1.25.
        scale = std::exp2(Mathf::LerpUnclamped(std::log2(w), std::log2(h), Mathf::Clamp01(matchWidthOrHeight)));
        break;
    }
    if (!(scale > 0) || !std::isfinite(scale)) return refuse("the match between width and height is not a number");
    return scale;
}

} // namespace engine
