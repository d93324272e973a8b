/*
 * Keeps the declared types in one map sorted by name and finds their fields and methods by linear
 * search, where the first match wins.
 */
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {
// Built on first use, so a registration made during static initialisation finds the map ready.
std::map<std::string, std::unique_ptr<TypeInfo>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>> types;
    return types;
}
} // namespace

TypeInfo& TypeRegistry::Slot(const std::string& name) {
    // A known name gets its existing TypeInfo back, so pointers handed out earlier still lead to
    // the current declaration.
    auto& slot = Types()[name];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = name;
    }
    return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

void TypeRegistry::ForEach(const std::function<void(const TypeInfo&)>& visit) {
    for (const auto& [name, info] : Types()) visit(*info);
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

} // namespace engine
