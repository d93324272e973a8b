/*
 * Runs bindings of component methods, made from JSON or from code, when a list is raised. Read
 * checks each entry against the type registry and fills the calls at once, but leaves target
 * objects to callbacks that the reader runs later, so a list is usable only after both steps.
 * Raising goes through one private routine that finds the component and method anew for each call,
 * then runs the plain listeners. Bound calls and listeners are stored apart, so loading replaces
 * the former and keeps the latter.
 */
#include "engine/scene/CallList.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/CallMethod.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void CallList::Invoke() const { InvokeWith(0, nullptr); }

void CallList::Invoke(float value) const { InvokeWith(value, nullptr); }

void CallList::Invoke(PointerEventData& event) const { InvokeWith(0, &event); }

void CallList::InvokeWith(float value, PointerEventData* event) const {
    // Copies: a call may bind or unbind, or add listeners to this very list.
    std::vector<Call> calls = calls_;
    // A listener removed by one of the calls still runs in this raise, so what it captures must
    // stay alive until the raise ends.
    std::vector<Listener> listeners = listeners_;
    for (const Call& call : calls) {
        GameObject* obj = call.target.Get();
        // Checked per call, not once up front: an earlier call in the same raise may have
        // destroyed this target. A miss here or below skips this call alone.
        if (!obj || obj->IsDestroyed()) continue;
        Component* c = obj->GetComponent(*call.type);
        const MethodInfo* m = c ? call.type->FindMethod(call.method) : nullptr;
        if (!m) continue;
        // A fixed call ignores the raised value: bound with 3 and raised with 0.5, it still passes
        // 3.
        if (!call.dynamic) {
            m->invoke(*c, call.arg);
            continue;
        }
        MethodArg arg = call.arg;
        if (m->argKind == ArgKind::PointerEvent) {
            if (!event) continue;
            arg.pointerEvent = event;
        }
        // Written to the copy, so the stored argument keeps its own value between raises.
        arg.floatValue = value;
        m->invoke(*c, arg);
    }
    for (const Listener& l : listeners)
        if (l.fn) l.fn();
}

bool CallList::AddCall(GameObject* target, const TypeInfo& type, const std::string& method, MethodArg arg) {
    const MethodInfo* m = type.FindMethod(method);
    // Kinds must match exactly, with no conversion: an Int argument is refused by a Float method,
    // and also by a method that takes none.
    if (!m || m->argKind != arg.kind) {
        Log::Error("cannot bind " + type.name + "." + method + ": " +
                   (m ? std::string("it takes ") + ArgKindName(m->argKind) + " argument" : "no such method"));
        return false;
    }
    // Keeps the address of type, which must outlive the list. The dynamic flag stays false, so
    // calls bound from code pass their stored argument.
    calls_.push_back({target, &type, method, std::move(arg)});
    return true;
}

int CallList::AddListener(std::function<void()> listener) {
    listeners_.push_back({nextListenerId_, std::move(listener)});
    // The stored id is the one returned; the counter moves on afterwards. Ids run 1, 2, 3 and are
    // not reused after a removal.
    return nextListenerId_++;
}

void CallList::RemoveListener(int id) {
    // An unknown or already removed id matches nothing and changes nothing.
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

namespace {
// Reads the argument that the method's declaration asks for; an object argument is a path for later.
bool ReadArg(const nlohmann::json* j, ArgKind kind, MethodArg& arg, std::string& why) {
    arg.kind = kind;
    // A missing key and an explicit null count the same: the method gets zero, false or an empty
    // text.
    bool given = j && !j->is_null();
    switch (kind) {
    case ArgKind::None:
        if (given) why = "takes no argument";
        return !given;
    case ArgKind::Int:
        // Tests the JSON type, not the value: 2.0 is refused here, while a Float method accepts
        // both 2 and 2.0.
        if (given && !j->is_number_integer()) return why = "takes a whole number", false;
        arg.intValue = given ? j->get<int>() : 0;
        return true;
    case ArgKind::Float:
        if (given && !j->is_number()) return why = "takes a number", false;
        arg.floatValue = given ? j->get<float>() : 0.0f;
        return true;
    case ArgKind::String:
        if (given && !j->is_string()) return why = "takes a text", false;
        arg.stringValue = given ? j->get<std::string>() : std::string();
        return true;
    case ArgKind::Bool:
        if (given && !j->is_boolean()) return why = "takes true or false", false;
        arg.boolValue = given && j->get<bool>();
        return true;
    case ArgKind::Object:
        // Only the shape is checked; Read queues the path for resolving.
        if (given && !j->is_string()) return why = "takes an object path", false;
        return true;
    case ArgKind::PointerEvent:
        if (given) why = "takes the pointer event, not \"arg\"";
        return !given;
    }
    return false;
}
} // namespace

bool CallList::Read(const nlohmann::json& j, CallList& list, FieldReader& reader) {
    if (j.is_null()) {
        list.calls_.clear();
        return true;
    }
    if (!j.is_array()) return reader.error = "expected an array of calls", false;
    // Built aside, so an entry that fails leaves the list's present calls in place.
    std::vector<Call> calls(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& entry = j[i];
        auto fail = [&](const std::string& why) {
            reader.error = "[" + std::to_string(i) + "]: " + why;
            return false;
        };
        if (!entry.is_object()) return fail("expected an object with \"target\", \"type\" and \"method\"");
        // Refusing unknown keys makes a misspelt optional key such as "dynamc" an error instead of
        // a silently fixed call.
        for (const auto& [key, value] : entry.items())
            if (key != "target" && key != "type" && key != "method" && key != "arg" && key != "dynamic")
                return fail("unknown key \"" + key + "\"");
        // Gives an empty text for a missing key and for a non-text value, so the single emptiness
        // test below covers both.
        auto text = [&entry](const char* key) {
            auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        std::string target = text("target"), typeName = text("type"), method = text("method");
        if (target.empty() || typeName.empty() || method.empty())
            return fail("\"target\", \"type\" and \"method\" must each name something");
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) return fail("unknown component type \"" + typeName + "\"");
        const MethodInfo* m = type->FindMethod(method);
        if (!m) return fail(typeName + " has no method \"" + method + "\"");
        auto arg = entry.find("arg");
        if (auto dynamic = entry.find("dynamic"); dynamic != entry.end()) {
            if (!dynamic->is_boolean()) return fail("\"dynamic\" takes true or false");
            calls[i].dynamic = dynamic->get<bool>();
            if (calls[i].dynamic && m->argKind != ArgKind::Float && m->argKind != ArgKind::PointerEvent)
                return fail(typeName + "." + method + " takes no number, so it cannot take the list's value");
            // Tests for the key itself, so even "arg": null is refused beside "dynamic": true.
            if (calls[i].dynamic && arg != entry.end())
                return fail("a dynamic call takes the list's value, not \"arg\"");
        }
        if (m->argKind == ArgKind::PointerEvent && !calls[i].dynamic)
            return fail(typeName + "." + method + " takes the pointer event: mark the call \"dynamic\": true");
        std::string why;
        if (!ReadArg(arg == entry.end() ? nullptr : &*arg, m->argKind, calls[i].arg, why))
            return fail(typeName + "." + method + " " + why);
        calls[i].type = type;
        calls[i].method = method;

        // Resolved once the file's tree stands; by index, as the list is moved into place below.
        reader.ResolveLater(target, [&list, &reader, i, type, target](GameObject* obj) {
            // Checked at resolve time because the component can only be looked up once the object
            // exists. The lookup wants exactly this registered type, as raising does.
            if (!obj->GetComponent(*type)) {
                reader.error = "[" + std::to_string(i) + "]: object " + target + " has no " + type->name + " component";
                return false;
            }
            // Runs after Read has returned, so the list must keep its address and its calls until
            // the reader has resolved every path.
            list.calls_[i].target = obj;
            return true;
        });
        // A null argument passed ReadArg but has no path, so nothing is queued for it.
        if (m->argKind == ArgKind::Object && arg != entry.end() && arg->is_string())
            reader.ResolveLater(arg->get<std::string>(), [&list, i](GameObject* obj) {
                list.calls_[i].arg.objectValue = obj;
                return true;
            });
    }
    list.calls_ = std::move(calls);
    return true;
}

} // namespace engine
