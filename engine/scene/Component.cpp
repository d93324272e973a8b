/*
 * Answers questions that depend on the owning object and passes enable changes on to the World,
 * with a fallback wherever no object or registered type is attached.
 */
#include "engine/scene/Component.h"

#include "engine/scene/TypeInfo.h"
#include "engine/scene/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is set first, so it already holds the new value when the World is told.
    if (gameObject_) gameObject_->world()->ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

const std::string& Component::TypeName() const {
    static const std::string unregistered = "Component";
    return type_ ? type_->name : unregistered;
}

std::string Component::ToString() const {
    return (gameObject_ ? gameObject_->name() : std::string("?")) + " (" + TypeName() + ")";
}

} // namespace engine
