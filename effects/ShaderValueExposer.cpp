/*
 * Sets the named property each frame, or nothing while the material or name is missing.
 */
#include "effects/ShaderValueExposer.h"

#include "engine/render/Material.h"

void ShaderValueExposer::Update() {
    if (material && !propertyName.empty()) material->SetFloat(propertyName, value);
}
