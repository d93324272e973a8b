#include "core/TemplateInstantiator.h"

#include <algorithm>
#include <vector>

#include "core/Global.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

namespace {
// The templates being built by instantiators right now, outermost first: a template that holds an
// instantiator of itself (directly or through others) would otherwise build copies until memory runs out.
std::vector<std::string> building;
} // namespace

void TemplateInstantiator::RegisterType() {
    engine::TypeRegistry::Register<TemplateInstantiator>("TemplateInstantiator")
        .Field("refTemplate", &TemplateInstantiator::refTemplate)
        .Field("templateName", &TemplateInstantiator::templateName)
        .Field("resetLocalPosition", &TemplateInstantiator::resetLocalPosition)
        .Field("instance", &TemplateInstantiator::instance);
}

void TemplateInstantiator::Awake() {
    const std::string& name = refTemplate.empty() ? templateName : refTemplate;
    if (std::find(building.begin(), building.end(), name) != building.end()) {
        Global::DebugLogError("TemplateInstantiator: " + name + " would instantiate itself inside " +
                              Global::FullPathName(gameObject(), false) + "; refused");
        return;
    }
    std::shared_ptr<const engine::Template> asset = name.empty() ? nullptr : engine::Template::Load(name);
    if (!asset) {
        Global::DebugLogError("Failed to find template: " + templateName);
        return;
    }
    building.push_back(name);
    engine::GameObject* created = engine::Instantiate(*asset, transform(), false);
    building.pop_back();
    instance = created;
    if (created && resetLocalPosition) created->transform()->SetLocalPosition({0, 0, 0});
}
