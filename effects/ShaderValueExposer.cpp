/*
 * Pushes value into the named material property on each Update, and does nothing while the
 * material is unset or the name is empty.
 */
#include "effects/ShaderValueExposer.h"

#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

void ShaderValueExposer::RegisterType() {
    engine::TypeRegistry::Register<ShaderValueExposer>("ShaderValueExposer")
        .Field("material", &ShaderValueExposer::material)
        .Field("propertyName", &ShaderValueExposer::propertyName)
        .Field("value", &ShaderValueExposer::value);
}

void ShaderValueExposer::Update() {
    if (material && !propertyName.empty()) material->SetFloat(propertyName, value);
}
