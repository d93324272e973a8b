/*
 * While enabled, hears of each camera about to render, records it and then turns the billboards to
 * it.
 */
#include "effects/MulticamManager.h"

#include "effects/BillboardMulticam.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"

void MulticamManager::RegisterType() { engine::TypeRegistry::Register<MulticamManager>("MulticamManager"); }

void MulticamManager::OnEnable() {
    subscription_ = engine::Camera::OnBeginRendering().Subscribe([](engine::Camera& camera) {
        currRenderCamera = &camera;
        BillboardMulticam::FaceAll(camera);
    });
    subscribed_ = true;
}

void MulticamManager::OnDisable() {
    // The flag keeps a handle that was never obtained from being unsubscribed.
    if (subscribed_) engine::Camera::OnBeginRendering().Unsubscribe(subscription_);
    subscribed_ = false;
}

void MulticamManager::OnDestroy() {
    // A later manager may have taken inst over.
    if (inst == this) inst = nullptr;
}
