#pragma once
// Writes a number into its object's text, in the shortest form that reads back as the same number
// ("3", "0.25", "1e+20"). Bound to sliders and the like in the scene.
#include "engine/scene/Component.h"

class NumberToText : public engine::Component {
public:
    void SetText(float number);

    static void RegisterType();
};
