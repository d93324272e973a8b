/*
 * Registers the component with its one field and does nothing else.
 */
#include "core/DisableTrapper.h"

#include "engine/scene/TypeRegistry.h"

void DisableTrapper::RegisterType() {
    engine::TypeRegistry::Register<DisableTrapper>("DisableTrapper")
        .Field("pauseOnAction", &DisableTrapper::pauseOnAction);
}
