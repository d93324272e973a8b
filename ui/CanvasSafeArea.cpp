/*
 * Start applies the current safe area, and Update polls it, applying it again after a change or
 * while an earlier attempt is still pending. ApplySafeArea works from lastSafeArea, so that field
 * has to be stored before the call.
 */
#include "ui/CanvasSafeArea.h"

#include <cmath>

#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"

void CanvasSafeArea::RegisterType() {
    engine::TypeRegistry::Register<CanvasSafeArea>("CanvasSafeArea")
        .Field("SafeAreaRect", &CanvasSafeArea::SafeAreaRect);
}

void CanvasSafeArea::Awake() { canvas = GetComponent<engine::Canvas>(); }

void CanvasSafeArea::Start() {
    lastSafeArea = engine::Screen::SafeArea();
    ApplySafeArea();
}

void CanvasSafeArea::Update() {
    const engine::Rect area = engine::Screen::SafeArea();
    if (area.x != lastSafeArea.x || area.y != lastSafeArea.y || area.width != lastSafeArea.width ||
        area.height != lastSafeArea.height) {
        lastSafeArea = area;
        ApplySafeArea();
    } else if (pending_) {
        ApplySafeArea();
    }
}

bool CanvasSafeArea::AnchorsFor(engine::Rect safeArea, engine::Rect pixels, engine::Vector2& anchorMin,
                                engine::Vector2& anchorMax) {
    const float w = pixels.width, h = pixels.height;
    // The negated test also refuses NaN, which fails both comparisons with 0.
    if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h))) return false;
    // On a canvas of 1000x2000 pixels, a safe area at (0, 100) sized 1000x1800 gives anchors (0,
    // 0.05) and (1, 0.95).
    anchorMin = {safeArea.x / w, safeArea.y / h};
    anchorMax = {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
    return true;
}

void CanvasSafeArea::ApplySafeArea() {
    engine::GameObject* target = SafeAreaRect.Get();
    const engine::Canvas* c = canvas.Get();
    engine::RectData* rect = target ? target->transform()->rect() : nullptr;
    // Cleared before the early return, so a missing rectangle or canvas is not retried every
    // frame; only a canvas without a size sets it again.
    pending_ = false;
    if (!rect || !c) return;
    engine::Vector2 anchorMin, anchorMax;
    // A canvas of no size has no shares; the area is applied once the size returns.
    if (!AnchorsFor(lastSafeArea, c->pixelRect(), anchorMin, anchorMax)) {
        pending_ = true;
        return;
    }
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
}
