#pragma once
// Scrolls the texture rectangle of the raw image on its object (the only kind it handles).
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

class UVScroller : public engine::Component {
public:
    engine::Vector2 offset;
    float speed = 0;
    int type = -1; // 0: a raw image; -1: nothing it can scroll

    static void RegisterType();

protected:
    void Start() override;
    void LateUpdate() override;
};
