#pragma once
// A component that wants to hear of 3D trigger overlaps on its object derives from this too. The
// physics world calls it after each fixed step, for both objects of an overlap that involves a trigger.
namespace engine {

class Collider;

class TriggerHandler3D {
public:
    virtual ~TriggerHandler3D() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

} // namespace engine
