#pragma once
// A component that wants to hear of 2D trigger contacts on its object derives from this too. The
// physics world calls it after each fixed step, for the trigger's object and for the other object.
namespace engine {

class Collider2D;

class TriggerHandler2D {
public:
    virtual ~TriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

} // namespace engine
