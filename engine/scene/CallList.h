#pragma once
// A list of calls bound in data (a button's click, a toggle's change): each names a target object, a
// component type on it, a method of that type and an optional argument. Code may subscribe plain
// listeners beside them. In a file it is an array:
//
//   "onClick": [{"target": "Menu/Play", "type": "ScreenSwitch", "method": "Show", "arg": "Title"}]
//
// A list raised with a value (a slider's change) hands it to the calls marked "dynamic": true, in place of
// an argument; their method takes a number. A list raised with a pointer event (an event trigger's) hands
// that to the dynamic calls whose method takes one.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class FieldReader;
class GameObject;

class CallList {
public:
    struct Call {
        Ref<GameObject> target;
        const TypeInfo* type = nullptr;
        std::string method;
        MethodArg arg;
        bool dynamic = false; // takes the value the list is raised with
    };

    // The bound calls in order, then the listeners in the order they were added. A target that is
    // gone (or lost that component) is skipped. Changes made by the calls count from the next Invoke.
    void Invoke() const;
    // The same, with value for the dynamic calls (which get 0 from the plain Invoke).
    void Invoke(float value) const;
    // The same, with the event for the dynamic calls that take one (skipped by the other Invokes).
    void Invoke(PointerEventData& event) const;
    bool Empty() const { return calls_.empty() && listeners_.empty(); }

    // Binds a call from code; false (logged) when the type lacks the method or the argument kind differs.
    bool AddCall(GameObject* target, const TypeInfo& type, const std::string& method, MethodArg arg = {});
    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    // The field codec's work: replaces the bound calls (listeners stay), targets resolved through reader.
    static bool Read(const nlohmann::json& j, CallList& list, FieldReader& reader);

private:
    void InvokeWith(float value, PointerEventData* event) const;

    struct Listener {
        int id;
        std::function<void()> fn;
    };

    std::vector<Call> calls_;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

template <> struct FieldCodec<CallList> {
    static bool Read(const nlohmann::json& j, CallList& v, FieldReader& r) { return CallList::Read(j, v, r); }
};

} // namespace engine
