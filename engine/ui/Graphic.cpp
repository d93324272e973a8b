/*
 * Gives drawn UI components their defaults: one quad over the whole rectangle, a hit test against
 * that rectangle and no preferred size. A quad's colour is the game's colour times the driver's
 * tint, with its alpha further multiplied by the one carried in the draw state.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Graphic::RegisterType() {
    TypeRegistry::Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() { transform()->MakeRect(); }

void Graphic::OnDisable() { UILayout::MarkDirty(); }

void Graphic::Emit(UIDrawList& list, const UIDrawList::State& state) {
    EmitRect(list, state, UIRect::LocalRect(*transform()), {0, 0, 1, 1}, FinalColor(state));
}

bool Graphic::Raycast(Vector2 screen) const { return UIRect::ContainsScreenPoint(*transform(), screen); }

bool Graphic::PreferredSize(Vector2&) { return false; }

Color Graphic::FinalColor(const UIDrawList::State& state) const {
    Color c = DrawColor();
    c.a *= state.alpha;
    return c;
}

// Corners run from minimum x and y to maximum y, then maximum x, then back to minimum y. The quad
// is returned by reference after it is filled, so a caller can still adjust it.
UIDrawList::Quad& Graphic::EmitRect(UIDrawList& list, const UIDrawList::State& state, Rect local, Rect uv,
                                    Color c) const {
    const Transform& t = *transform();
    UIDrawList::Quad& q = list.Add(state);
    q.corners[0] = t.TransformPoint({local.XMin(), local.YMin(), 0}).XY();
    q.corners[1] = t.TransformPoint({local.XMin(), local.YMax(), 0}).XY();
    q.corners[2] = t.TransformPoint({local.XMax(), local.YMax(), 0}).XY();
    q.corners[3] = t.TransformPoint({local.XMax(), local.YMin(), 0}).XY();
    q.uv = uv;
    q.color = c;
    return q;
}

} // namespace engine
