#pragma once
// A component the game reaches as T::sInst, its one instance. Each class decides when it takes the field
// (as it wakes; some refuse a second instance), and the field is cleared here, once for all of them, when
// that instance is destroyed: right after its OnDestroyInstance, as the last thing its destruction does
// before the other components of its object are told.
#include "engine/scene/Component.h"

namespace engine {

template <typename T> class SingleInstance : public Component {
public:
    static inline T* sInst = nullptr;

protected:
    // What the instance does as it is destroyed, while it is still sInst.
    virtual void OnDestroyInstance() {}

private:
    void OnDestroy() final {
        OnDestroyInstance();
        if (sInst == static_cast<T*>(this)) sInst = nullptr;
    }
};

} // namespace engine
