#pragma once
// What the engine knows of a component type: its name, execution order, how to make one, its
// fields (for the scene loader) and its callable methods (for call lists and animation events).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Ref.h"

namespace engine {

class Component;
class GameObject;
class FieldReader;
struct PointerEventData;

enum class ArgKind {
    None,
    Int,
    Float,
    String,
    Bool,
    Object,
    PointerEvent, // the pointer event an event trigger's list is raised with; never written in data
};

// The argument of a method called by name; only the member its kind names is meaningful.
struct MethodArg {
    ArgKind kind = ArgKind::None;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    std::string stringValue;
    Ref<GameObject> objectValue;
    PointerEventData* pointerEvent = nullptr; // for the length of the call only
};

struct FieldInfo {
    std::string name;
    // Reads the JSON value into the field; on failure it sets reader.error and returns false.
    std::function<bool(Component&, const nlohmann::json&, FieldReader&)> read;
};

struct MethodInfo {
    std::string name;
    ArgKind argKind = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
};

} // namespace engine
