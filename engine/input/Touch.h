#pragma once
#include "engine/base/Vector2.h"

namespace engine {

enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

// One finger in this frame's snapshot. Positions are screen pixels, origin bottom left, y up.
struct Touch {
    int fingerId = 0; // small and reused: the first finger is 0, the lowest free id is taken
    Vector2 position;
    Vector2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
