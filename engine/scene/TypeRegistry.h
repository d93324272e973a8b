#pragma once
// Each component type declares its name, order, fields and callable methods once, here; the
// scene loader, call lists and animation events all walk that one declaration.
//
//   TypeRegistry::Register<Spinner>("Spinner").Order(10).Field("speed", &Spinner::speed).Method("Spin",
//   &Spinner::Spin);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

template <typename T> class TypeBuilder;

class TypeRegistry {
public:
    // Registering a name again replaces its declaration (tests register freely).
    template <typename T> static TypeBuilder<T> Register(const std::string& name);
    static const TypeInfo* Find(const std::string& name);
    // Every registered type, by name; for checks that a name some data uses is declared anywhere.
    static void ForEach(const std::function<void(const TypeInfo&)>& visit);
    // If one T is registered under two names, this gives the later one, while Find still knows
    // both.
    template <typename T> static const TypeInfo* Of() { return TypeSlot<T>::info; }

private:
    static TypeInfo& Slot(const std::string& name);
};

namespace detail {
template <typename A> struct MethodArgOf;
template <> struct MethodArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int Get(const MethodArg& a) { return a.intValue; }
};
template <> struct MethodArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float Get(const MethodArg& a) { return a.floatValue; }
};
template <> struct MethodArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const MethodArg& a) { return a.boolValue; }
};
template <> struct MethodArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& Get(const MethodArg& a) { return a.stringValue; }
};
template <> struct MethodArgOf<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* Get(const MethodArg& a) { return a.objectValue.Get(); }
};
// Called only with an event: a list raised without one skips such calls.
template <> struct MethodArgOf<PointerEventData> {
    static constexpr ArgKind kind = ArgKind::PointerEvent;
    static PointerEventData& Get(const MethodArg& a) { return *a.pointerEvent; }
};
} // namespace detail

template <typename T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& Order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }

    // Takes over the fields and methods of an already registered base type.
    template <typename B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // An unregistered base adds nothing. Lookups take the first match, so when a name occurs
        // in both types, the one added earlier in the chain wins.
        if (const TypeInfo* base = TypeSlot<B>::info) {
            for (const FieldInfo& f : base->fields) info_.fields.push_back(f);
            for (const MethodInfo& m : base->methods) info_.methods.push_back(m);
        }
        return *this;
    }

    template <typename C, typename M> TypeBuilder& Field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        // The cast is unchecked: the caller must pass a component that really is a T.
        info_.fields.push_back({name, [member](Component& c, const nlohmann::json& j, FieldReader& r) {
                                    return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, r);
                                }});
        return *this;
    }

    template <typename C, typename R> TypeBuilder& Method(const std::string& name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back(
            {name, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    // Reference and const are stripped before the lookup, so const std::string& is served by the
    // std::string case.
    template <typename C, typename R, typename A> TypeBuilder& Method(const std::string& name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = detail::MethodArgOf<std::remove_cvref_t<A>>;
        info_.methods.push_back(
            {name, Arg::kind, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(Arg::Get(a)); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

template <typename T> TypeBuilder<T> TypeRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Slot(name);
    // The entry is reset in place, which keeps its address. Both branches below assign create, or
    // an earlier declaration's function would survive.
    info.executionOrder = 0;
    info.fields.clear();
    info.methods.clear();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    } else {
        info.create = nullptr;
    }
    TypeSlot<T>::info = &info;
    return TypeBuilder<T>(info);
}

} // namespace engine
