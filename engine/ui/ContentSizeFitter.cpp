/*
 * Resizes the object's rectangle to the minimum or preferred size of its contents, each axis by
 * its own mode. Both sizes are read before either axis is written, and without a rectangle or a
 * size to go by nothing changes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {

void ContentSizeFitter::RegisterType() {
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Fit() {
    Transform& t = *transform();
    if (!t.rect()) return;
    Vector2 min, preferred;
    if (!LayoutGroup::SizesOf(t, min, preferred)) return;
    if (horizontalFit != FM_UNCONSTRAINED)
        UIRect::SetSizeWithCurrentAnchors(t, 0, horizontalFit == FM_MIN_SIZE ? min.x : preferred.x);
    if (verticalFit != FM_UNCONSTRAINED)
        UIRect::SetSizeWithCurrentAnchors(t, 1, verticalFit == FM_MIN_SIZE ? min.y : preferred.y);
}

} // namespace engine
