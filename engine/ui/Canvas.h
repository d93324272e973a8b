#pragma once
// The root of a UI tree, drawn over the whole screen. Each layout pass it fits its rectangle to the screen:
// its transform stands at the screen's centre (by its pivot) scaled by the scale factor, so one canvas
// unit is scaleFactor pixels and world space below it is screen pixels. A canvas under another canvas is
// a plain rectangle of its parent's tree.
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0; // root canvases draw from low to high; pointers hit the highest first

    // Canvas units to screen pixels: the CanvasScaler's factor when one is on the object, else 1.
    float scaleFactor() const { return scaleFactor_; }
    // The screen area it covers, in pixels.
    Rect pixelRect() const;
    Vector2 renderingDisplaySize() const { return pixelRect().Size(); }
    bool isRootCanvas() const;

    // Sizes and places the rectangle for the current screen; the layout calls it every pass.
    void FitToScreen();

    // Enabled root canvases by sortingOrder, then in the order they were enabled.
    static const std::vector<Canvas*>& Roots();

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
};

} // namespace engine
