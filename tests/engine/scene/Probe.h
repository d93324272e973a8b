/*
 * Records what the loader and the call system do to a component, so tests can compare it
 * afterwards. RegisterProbes publishes the fields and methods under the names used in the JSON
 * texts, and it has to run before such a text is read. Loaded values go into Probe's public
 * members, Awake notes two of them, and Probe's methods append one line per call to a shared log.
 */
#pragma once
// Component types for the loader tests: a field of every codec kind, and a method of every argument kind.
#include <string>
#include <vector>

#include "engine/base/EnumLast.h"
#include "engine/base/Rect.h"
#include "engine/scene/CallList.h"
#include "engine/scene/TypeRegistry.h"

enum class eProbeMode {
    EPM_IDLE,
    EPM_RUN,
    EPM_STOP
};

// The loader takes this as the upper limit for a mode, so 0 to 2 are accepted. A value added after
// EPM_STOP is refused until this names it.
template <> struct engine::EnumLast<eProbeMode> { static constexpr auto value = eProbeMode::EPM_STOP; };

class Probe : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Rect area;
    engine::Quaternion turn;
    engine::Color tint;
    std::vector<int> steps;
    eProbeMode mode = eProbeMode::EPM_IDLE;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Probe> peer;
    engine::CallList onFire;

    // What reached this component by name, with arguments, in order.
    std::vector<std::string> calls;
    // Stays -1 until Awake has run, which tells a sleeping component from one that woke with a
    // count of 0.
    int countAtAwake = -1;
    bool peerAtAwake = false;

    void Fire() { calls.push_back("Fire"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Toggle(bool b) { calls.push_back(b ? "Toggle on" : "Toggle off"); }
    // A null object is logged as "none".
    void Pick(engine::GameObject* obj) { calls.push_back("Pick " + (obj ? obj->name() : std::string("none"))); }

protected:
    // Copies the values at the moment of waking, since reading the fields later could not show
    // whether they were set before or after it.
    void Awake() override {
        countAtAwake = count;
        peerAtAwake = static_cast<bool>(peer);
    }
};

// A second type that shares a method name with Probe.
class Marker : public engine::Component {
public:
    int fired = 0;
    void Fire() { ++fired; }
};

inline void RegisterProbes() {
    engine::TypeRegistry::Register<Probe>("Probe")
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("v2", &Probe::v2)
        .Field("v3", &Probe::v3)
        .Field("v4", &Probe::v4)
        .Field("area", &Probe::area)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("steps", &Probe::steps)
        .Field("mode", &Probe::mode)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("onFire", &Probe::onFire)
        .Method("Fire", &Probe::Fire)
        .Method("Add", &Probe::Add)
        .Method("Scale", &Probe::Scale)
        .Method("Say", &Probe::Say)
        .Method("Toggle", &Probe::Toggle)
        .Method("Pick", &Probe::Pick);
    // Shares the name "Fire" with Probe, so a test can see which type a call reached.
    engine::TypeRegistry::Register<Marker>("Marker").Method("Fire", &Marker::Fire);
}
