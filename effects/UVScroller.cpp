/*
 * Moves the image's texture rectangle by offset times speed each frame, once Start has found a raw
 * image and set type to 0.
 */
#include "effects/UVScroller.h"

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"

void UVScroller::RegisterType() {
    engine::TypeRegistry::Register<UVScroller>("UVScroller")
        .Field("offset", &UVScroller::offset)
        .Field("speed", &UVScroller::speed);
}

void UVScroller::Start() {
    type = GetComponent<engine::RawImage>() ? 0 : -1;
    Global::Assert(type >= 0, "Unhandled rendering type. Please add it");
}

void UVScroller::LateUpdate() {
    if (type != 0) return;
    // Looked up again each frame, so an image removed after Start ends the scrolling quietly.
    engine::RawImage* image = GetComponent<engine::RawImage>();
    if (!image) return;
    const float dt = engine::Time::DeltaTime();
    if (speed != 0 && offset != engine::Vector2()) engine::FrameActivity::KeepAwake();
    engine::Rect r = image->uvRect;
    // Offset 0.5 at speed 2 moves 0.02 in a 0.02 s frame; width and height are kept.
    r.x += offset.x * speed * dt;
    r.y += offset.y * speed * dt;
    image->uvRect = r;
}
