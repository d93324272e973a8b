/*
 * Keeps a list of enabled canvases and derives from it, on request, the root canvases in drawing
 * order. Enabling and disabling edit the list and mark the layout dirty, while fitting sizes a
 * root's rectangle so that its units times the scale factor cover the screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UILayout.h"

namespace engine {

void Canvas::RegisterType() { TypeRegistry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder); }

namespace {
std::vector<Canvas*> gEnabled; // in the order they were enabled
std::vector<Canvas*> gSorted;
} // namespace

Rect Canvas::pixelRect() const {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Only an enabled canvas above makes this one nested, so switching off the outer canvas can turn
// inner ones into roots.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::Awake() { transform()->MakeRect(); }

void Canvas::OnEnable() {
    gEnabled.push_back(this);
    UILayout::MarkDirty();
}

void Canvas::OnDisable() {
    std::erase(gEnabled, this);
    UILayout::MarkDirty();
}

void Canvas::FitToScreen() {
    Transform& t = *transform();
    RectData& r = t.MakeRect();
    Rect screen = pixelRect();
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFor(screen.Size()) : 1.0f;
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.anchoredPosition = {};
    // On a 1600 by 1200 screen with factor 2 this gives 800 by 600 units, which the local scale
    // below brings back to 1600 by 1200 pixels.
    r.sizeDelta = screen.Size() / scaleFactor_;
    t.SetLocalPosition({screen.x + screen.width * r.pivot.x, screen.y + screen.height * r.pivot.y, 0});
    t.SetLocalRotation(Quaternion());
    t.SetLocalScale({scaleFactor_, scaleFactor_, 1});
}

// The result refers to one shared list that the next call rebuilds, so a caller must not keep it
// across calls.
const std::vector<Canvas*>& Canvas::Roots() {
    // Nested canvases register too (they may become roots when moved); the sorting keeps only roots.
    gSorted.clear();
    for (Canvas* c : gEnabled)
        if (c->isRootCanvas()) gSorted.push_back(c);
    // Insertion sort: stable, allocation-free, and the list is short.
    for (std::size_t i = 1; i < gSorted.size(); ++i) {
        Canvas* c = gSorted[i];
        std::size_t j = i;
        // Strictly greater, so equal orders keep their enabling order: orders 1, 0, 0 become 0, 0,
        // 1 with the two zeros unswapped.
        while (j > 0 && gSorted[j - 1]->sortingOrder > c->sortingOrder) {
            gSorted[j] = gSorted[j - 1];
            --j;
        }
        gSorted[j] = c;
    }
    return gSorted;
}

} // namespace engine
