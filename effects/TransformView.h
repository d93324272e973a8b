#pragma once
// Copies its object's local Euler angles every frame, so they can be read while the game runs.
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class TransformView : public engine::Component {
public:
    engine::Vector3 localRotations;

    static void RegisterType();

protected:
    void Update() override { localRotations = transform()->localEulerAngles(); }
};
