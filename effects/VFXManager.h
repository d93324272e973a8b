#pragma once
// The pool of ready-made effects, started on request at a world position and rotation. Until effect templates
// and particles exist it records the requests and plays nothing.
#include <cstdint>

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class VFXManager : public engine::Component {
public:
    enum class eVFXName : int32_t {
        EVFX_SPARK_N = 0,
    };

    static inline VFXManager* sInst = nullptr; // set when its object wakes

    void PlayVFX(eVFXName vfx, engine::Vector3 position, engine::Quaternion rotation);

    // What was asked for so far, for checks while nothing is drawn.
    int requestCount = 0;
    engine::Vector3 lastPosition;
    engine::Quaternion lastRotation;

    static void RegisterType();

protected:
    void Awake() override { sInst = this; }
    void OnDestroy() override {
        if (sInst == this) sInst = nullptr;
    }
};
