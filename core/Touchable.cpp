/*
 * Registers the component with its inherited color and raycastTarget fields, and answers pointer
 * hits from the object's active state and rectangle alone, without consulting either field.
 */
#include "core/Touchable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UIRect.h"

void Touchable::RegisterType() {
    engine::TypeRegistry::Register<Touchable>("Touchable")
        .Field("color", &Touchable::color)
        .Field("raycastTarget", &Touchable::raycastTarget);
}

void Touchable::Emit(engine::UIDrawList&, const engine::UIDrawList::State&) {}

bool Touchable::Raycast(engine::Vector2 screen) const {
    return gameObject()->activeInHierarchy() && engine::UIRect::ContainsScreenPoint(*transform(), screen);
}
