/*
 * Walks the active rectangles under each root canvas, parents before children, and records the
 * graphics it meets with the alpha, clip and raycast blocking gathered on the way down. The
 * results live in one Pass per World, which the accessors hand out by reference, so the next pass
 * overwrites what a caller still holds. Run repeats the pass every time and then lets the visible
 * entries emit their quads; EnsureGeometry repeats it only when the stored one is stale.
 */
#include "engine/ui/UILayout.h"

#include "engine/base/EngineState.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

struct Pass {
    std::vector<UILayout::Entry> entries;
    std::vector<UILayout::CanvasRange> canvases;
    UIDrawList drawList;
    int builtFrame = -1;
    bool dirty = true;
};
// The current World's (EngineState).
Pass& P() { return EngineState::Of<Pass>(); }

// Rectangles that don't meet give a zero size, not a negative one: x spans 0..10 and 20..30 give
// x0 = 20 and x1 = 10, so the width is 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Size fitters need their contents' sizes first: children before parents.
void FitContent(Transform& t) {
    for (Transform* child : t.children())
        if (child->rect() && child->gameObject()->activeInHierarchy()) FitContent(*child);
    for (const auto& c : t.gameObject()->Components())
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c.get()); fitter && fitter->isActiveAndEnabled())
            fitter->Fit();
}

// state and blocks come by value: what this object changes reaches its own graphics and its
// descendants, never its siblings.
void Visit(Transform& t, UIDrawList::State state, bool blocks) {
    GameObject& obj = *t.gameObject();
    Mask* mask = nullptr;
    LayoutGroup* group = nullptr;
    for (const auto& c : obj.Components()) {
        Component* comp = c.get();
        if (!comp->enabled() || comp->IsDestroyed()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            float a = g->alpha < 0 ? 0.0f : (g->alpha > 1 ? 1.0f : g->alpha);
            // Under a parent alpha of 0.5, an own alpha of 0.5 gives 0.25, or 0.5 when the parent
            // groups are ignored.
            state.alpha = g->ignoreParentGroups ? a : state.alpha * a;
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        } else if (auto* m = dynamic_cast<Mask*>(comp)) {
            mask = m;
        } else if (auto* l = dynamic_cast<LayoutGroup*>(comp)) {
            group = l;
        }
    }
    // A second walk over the components, so that a canvas group or mask listed after a graphic on
    // the same object still applies to it.
    for (const auto& c : obj.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled() || g->IsDestroyed()) continue;
        P().entries.push_back({g, state, blocks, !mask || mask->showMaskGraphic});
    }
    // The clip is narrowed after this object's own graphics are recorded: a mask cuts its
    // descendants, not its own graphic.
    if (mask) {
        Rect box = UIRect::WorldBox(t);
        state.clip = state.clipped ? Intersect(state.clip, box) : box;
        state.clipped = true;
    }
    // Arranged before the loop, so that Place works from what the group has set on the children.
    if (group) group->Arrange();
    Vector2 size = UIRect::Size(t);
    for (Transform* child : t.children()) {
        if (!child->rect() || !child->gameObject()->activeInHierarchy()) continue;
        // Placed before it is visited, because a mask's world box is taken during the visit.
        UIRect::Place(*child, size);
        Visit(*child, state, blocks);
    }
}

} // namespace

void UILayout::UpdateGeometry() {
    P().entries.clear();
    P().canvases.clear();
    const std::vector<Canvas*>& roots = Canvas::Roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        Canvas* canvas = roots[i];
        canvas->FitToScreen();
        Transform& t = *canvas->transform();
        FitContent(t);
        UIDrawList::State state;
        state.scale = canvas->scaleFactor();
        state.canvas = static_cast<int>(i);
        // The range is the growth of the entry list: 12 entries before the visit and 20 after give
        // first 12, count 8.
        CanvasRange range{canvas, static_cast<int>(P().entries.size()), 0};
        Visit(t, state, true);
        range.count = static_cast<int>(P().entries.size()) - range.first;
        P().canvases.push_back(range);
    }
    P().builtFrame = Time::FrameCount();
    P().dirty = false;
}

void UILayout::EnsureGeometry() {
    if (P().dirty || P().builtFrame != Time::FrameCount()) UpdateGeometry();
}

void UILayout::Run() {
    UpdateGeometry();
    P().drawList.Clear();
    // A graphic its mask hides emits nothing but stays in Entries().
    for (const Entry& e : P().entries)
        if (e.visible) e.graphic->Emit(P().drawList, e.state);
}

void UILayout::MarkDirty() { P().dirty = true; }

const UIDrawList& UILayout::DrawList() { return P().drawList; }
const std::vector<UILayout::Entry>& UILayout::Entries() { return P().entries; }
const std::vector<UILayout::CanvasRange>& UILayout::Canvases() { return P().canvases; }

} // namespace engine
