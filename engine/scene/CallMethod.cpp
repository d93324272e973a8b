#include "engine/scene/CallMethod.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool CallMethod(GameObject& obj, const std::string& method, const MethodArg& arg) {
    // A call may add components (those wait for the next event) or, in tests and start-up code, free
    // the whole object; the handle notices the latter.
    Ref<GameObject> alive(&obj);
    const auto& components = obj.Components();
    const std::size_t count = components.size();
    bool called = false;
    for (std::size_t i = 0; i < count && alive && i < components.size(); ++i) {
        Component* c = components[i].get();
        const MethodInfo* m = c->IsDestroyed() || !c->Type() ? nullptr : c->Type()->FindMethod(method);
        if (!m) continue;
        if (m->argKind != ArgKind::None && m->argKind != arg.kind) {
            Log::Error("cannot call " + c->ToString() + "." + method + ": it takes " + ArgKindName(m->argKind) +
                       " argument and was given " + ArgKindName(arg.kind) + " argument");
            continue;
        }
        m->invoke(*c, arg);
        called = true;
    }
    return called;
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return "no";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a text";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Object: return "an object";
    case ArgKind::PointerEvent: return "a pointer event";
    }
    return "an unknown";
}

} // namespace engine
