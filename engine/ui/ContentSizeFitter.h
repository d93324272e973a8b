#pragma once
// Sizes its own rectangle, per axis, to what its contents ask for: its layout group's sizes, or its
// text's preferred size. The layout runs it before the groups above arrange, children first.
#include "engine/base/EnumLast.h"
#include "engine/scene/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum eFitMode {
        FM_UNCONSTRAINED,
        FM_MIN_SIZE,
        FM_PREFERRED_SIZE
    };

    eFitMode horizontalFit = FM_UNCONSTRAINED;
    eFitMode verticalFit = FM_UNCONSTRAINED;

    void Fit();

    static void RegisterType();
};

template <> struct EnumLast<ContentSizeFitter::eFitMode> {
    static constexpr auto value = ContentSizeFitter::FM_PREFERRED_SIZE;
};

} // namespace engine
