#pragma once
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Graphic;

// One graphic under a pointer. Results come topmost first; depth is the graphic's place in the drawing
// order of the frame (higher is drawn later, so on top).
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int depth = -1;
    Vector2 screenPosition;

    bool isValid() const { return gameObject.Get() != nullptr; }
};

} // namespace engine
