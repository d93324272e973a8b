#pragma once
// One vertex of the frame's geometry, already in world space (or clip space for a full-screen pass).
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/render/Color32.h"

namespace engine {

struct RenderVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color{255, 255, 255, 255};
};

} // namespace engine
