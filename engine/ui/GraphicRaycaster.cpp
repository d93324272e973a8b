/*
 * Finds what a pointer hits by walking the layout entries of the canvas on the same object. An
 * entry must pass its switches, the group's blocking flag and the clip box before the graphic's
 * own test runs, and each hit is appended to the caller's list. Without a canvas nothing is added.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

namespace engine {

void GraphicRaycaster::RegisterType() { TypeRegistry::Register<GraphicRaycaster>("GraphicRaycaster"); }

void GraphicRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    const std::vector<UILayout::Entry>& entries = UILayout::Entries();
    for (const UILayout::CanvasRange& range : UILayout::Canvases()) {
        if (range.canvas != canvas) continue;
        // Later entries are drawn on top, so the walk runs backwards: first 10 with count 3 visits
        // 12, 11, 10.
        for (int i = range.first + range.count - 1; i >= range.first; --i) {
            const UILayout::Entry& e = entries[static_cast<std::size_t>(i)];
            Graphic* g = e.graphic;
            // Handlers run between the layout and this cast may have switched things off since.
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            // A graphic that ignores parent filters skips both the blocking flag and the clip box.
            const bool filtered = !g->IgnoresParentRaycastFilters();
            if (filtered && !e.blocksRaycasts) continue;
            if (filtered && e.state.clipped &&
                !(screen.x >= e.state.clip.XMin() && screen.x <= e.state.clip.XMax() &&
                  screen.y >= e.state.clip.YMin() && screen.y <= e.state.clip.YMax()))
                continue;
            if (!g->Raycast(screen)) continue;
            RaycastResult& r = out.emplace_back();
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.depth = i;
            r.screenPosition = screen;
        }
    }
}

} // namespace engine
