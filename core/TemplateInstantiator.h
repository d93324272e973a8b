#pragma once
// Creates, when its object wakes, one object from a template as its own child.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class TemplateInstantiator : public engine::Component {
public:
    std::string refTemplate;  // the template's asset name; may be empty
    std::string templateName; // looked up by this name when refTemplate is empty
    bool resetLocalPosition = false;
    engine::Ref<engine::GameObject> instance; // the object created

    static void RegisterType();

protected:
    void Awake() override;
};
