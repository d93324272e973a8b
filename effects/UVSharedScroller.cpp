/*
 * Each LateUpdate reads a material's present offset, steps it and writes it back, so the material
 * itself holds the scroll state and this component keeps none. A material listed twice moves twice
 * as far per frame.
 */
#include "effects/UVSharedScroller.h"

#include "core/Global.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

void UVSharedScroller::RegisterType() {
    engine::TypeRegistry::Register<UVSharedScroller>("UVSharedScroller")
        .Field("sharedMaterial", &UVSharedScroller::sharedMaterial)
        .Field("targetObjects", &UVSharedScroller::targetObjects)
        .Field("offset", &UVSharedScroller::offset)
        .Field("speed", &UVSharedScroller::speed);
}

engine::Vector2 UVSharedScroller::Scrolled(engine::Vector2 current, engine::Vector2 rate, float speed, float dt) {
    // Wrapping keeps the offset small however long the scroll runs: x 0.9 with rate 0.5, speed 1
    // and dt 0.4 reaches 1.1 and is stored as 0.1.
    return {Global::FullMod(current.x + rate.x * speed * dt, 1.0f),
            Global::FullMod(current.y + rate.y * speed * dt, 1.0f)};
}

void UVSharedScroller::Start() {
    if (sharedMaterial.empty() || !sharedMaterial[0]) return;
    for (const auto& target : targetObjects)
        if (engine::MeshRenderer* r = target.Get()) r->SetSharedMaterial(sharedMaterial[0]);
}

void UVSharedScroller::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    // With a zero speed or rate nothing moves, so no wakefulness is requested.
    if (speed != 0 && offset != engine::Vector2() && !sharedMaterial.empty()) engine::FrameActivity::KeepAwake();
    for (const auto& m : sharedMaterial)
        if (m) m->SetTextureOffset("_MainTex", Scrolled(m->GetTextureOffset("_MainTex"), offset, speed, dt));
}
