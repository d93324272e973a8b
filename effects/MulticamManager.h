#pragma once
// Records which camera is about to render, so objects that must face every camera drawing them can
// turn to it; while enabled it also turns the camera-facing billboards before each camera draws.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class MulticamManager : public engine::Component {
public:
    static inline MulticamManager* inst = nullptr;
    // The last camera that began rendering; empty once it is gone.
    static inline engine::Ref<engine::Camera> currRenderCamera;

    static void RegisterType();

protected:
    void Awake() override { inst = this; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::EventHandle subscription_{};
    bool subscribed_ = false;
};
