#pragma once
// Sizes a UI rectangle to the world-space bounds of the images below it and re-centres its children on
// it. Fit is for a scene event to call; the F key logs the bounds, for a developer.
#include "engine/base/Bounds.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
} // namespace engine

class UIFitToContents : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;    // projects world positions
    engine::Ref<engine::Canvas> canvas; // its size converts to canvas units
    bool boundFilled = false;           // the bounds being gathered hold a first point

    void Fit();
    // Every image below its own object (not its own), depth first; empty bounds at the origin when none.
    engine::Bounds GetBounds();
    // A world offset as a canvas offset: the canvas position of worldPos less that of the world origin.
    engine::Vector3 WorldToCanvas(engine::Vector3 worldPos, const engine::Canvas* canvas) const;

    static void RegisterType();

protected:
    void Update() override;

private:
    void AddToBounds(engine::Bounds& b, engine::GameObject* obj);
};
