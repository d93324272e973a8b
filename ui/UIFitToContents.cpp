/*
 * Fit gathers the world bounds of the images below the object, converts their size and centre
 * offset to canvas units, then resizes the rectangle and shifts the direct children. GetBounds
 * walks the tree through AddToBounds, with boundFilled as their shared state; Update uses the same
 * walk just to log the result.
 */
#include "ui/UIFitToContents.h"

#include <cstdio>

#include "core/Global.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "ui/CanvasExtensions.h"

void UIFitToContents::RegisterType() {
    engine::TypeRegistry::Register<UIFitToContents>("UIFitToContents")
        .Field("cam", &UIFitToContents::cam)
        .Field("canvas", &UIFitToContents::canvas)
        .Method("Fit", &UIFitToContents::Fit);
}

namespace {
std::string VectorText(engine::Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}
} // namespace

engine::Bounds UIFitToContents::GetBounds() {
    // Reset for each walk; left set, the next one would skip the seeding and stretch the bounds to
    // the origin.
    boundFilled = false;
    engine::Bounds b;
    for (engine::Transform* child : transform()->children()) AddToBounds(b, child->gameObject());
    return b;
}

void UIFitToContents::AddToBounds(engine::Bounds& b, engine::GameObject* obj) {
    // Visited before the image test, so a plain grouping object still contributes the images below
    // it.
    for (engine::Transform* child : obj->transform()->children()) AddToBounds(b, child->gameObject());
    if (!obj->GetComponent<engine::Image>() || !obj->transform()->rect()) return;
    engine::Vector3 corners[4];
    engine::UIRect::GetWorldCorners(*obj->transform(), corners);
    if (!boundFilled) {
        // Seeded from a real corner: images spanning x 100 to 200 would otherwise give bounds from
        // 0 to 200.
        b = engine::Bounds(corners[0], engine::Vector3::Zero());
        boundFilled = true;
    }
    for (const engine::Vector3& corner : corners) b.Encapsulate(corner);
}

engine::Vector3 UIFitToContents::WorldToCanvas(engine::Vector3 worldPos, const engine::Canvas* onto) const {
    const engine::Camera* camera = cam.Get();
    const engine::Vector2 at = CanvasExtensions::WorldToCanvas(onto, worldPos, camera);
    const engine::Vector2 origin = CanvasExtensions::WorldToCanvas(onto, engine::Vector3::Zero(), camera);
    // If worldPos lands at (80, 60) and the world origin at (50, 20), the offset is (30, 40).
    return {at.x - origin.x, at.y - origin.y, 0};
}

void UIFitToContents::Fit() {
    engine::RectData* own = transform()->rect();
    if (!own) return;
    const engine::Bounds b = GetBounds();
    const engine::Vector3 size = WorldToCanvas(b.Size(), canvas.Get());
    own->sizeDelta = {size.x, size.y};
    // Contents centred 30 units right of the object give an offset of 30, so each direct child
    // moves 30 left.
    const engine::Vector3 offset = WorldToCanvas(b.center - transform()->position(), canvas.Get());
    for (engine::Transform* child : transform()->children())
        if (engine::RectData* rect = child->rect())
            engine::UIRect::SetAnchoredPosition(*child, rect->anchoredPosition - engine::Vector2{offset.x, offset.y});
}

void UIFitToContents::Update() {
    if (!engine::Input::GetKeyDown("f")) return;
    const engine::Bounds b = GetBounds();
    Global::DebugLog("Bounds: Center: " + VectorText(b.center) + ", Extents: " + VectorText(b.extents));
}
