#pragma once
// Writes one float into a material every frame, so an animation can drive a shader value.
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Material;
}

class ShaderValueExposer : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;
    std::string propertyName;
    float value = 0;

    static void RegisterType();

protected:
    void Update() override;
};
