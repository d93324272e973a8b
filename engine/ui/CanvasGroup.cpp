/*
 * Answers what the canvas groups on an object and its ancestors add up to: a product of alphas, or
 * a flag that a single false settles. The three queries share one upward walk over enabled groups,
 * which ends at the root, at a visitor's false, or after an object with a group that ignores its
 * parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void CanvasGroup::RegisterType() {
    TypeRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits the enabled groups from obj upwards until one ignores its parents; visit returns false to stop.
template <typename F> void ForGroups(const GameObject& obj, F visit) {
    for (const GameObject* o = &obj; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled() || g->IsDestroyed()) continue;
            if (!visit(*g)) return;
            // Noted here but acted on only after the whole object is visited, so other groups on
            // the same object still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaOf(const GameObject& obj) {
    float a = 1;
    ForGroups(obj, [&a](const CanvasGroup& g) {
        // Clamped before multiplying, so an alpha of 1.5 above one of 0.5 gives 0.5, not 0.75.
        a *= g.alpha < 0 ? 0.0f : (g.alpha > 1 ? 1.0f : g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject& obj) {
    bool yes = true;
    // The assignment is also the return value, so the first false both stops the walk and stays
    // the answer.
    ForGroups(obj, [&yes](const CanvasGroup& g) { return yes = g.interactable; });
    return yes;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& obj) {
    bool yes = true;
    ForGroups(obj, [&yes](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
    return yes;
}

void CanvasGroup::SetAnimatedFloat(AnimatedChannel channel, float value) {
    if (channel == AnimatedChannel::Alpha) alpha = value;
}

} // namespace engine
