/*
 * Derives the x scale from the picture the ImageAccessor names, looking its texture up by that
 * name; ImageLoader calls it at the end of a load.
 */
#include "ui/PreserveAspect.h"

#include "core/Global.h"
#include "engine/render/Pictures.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/ImageAccessor.h"

void PreserveAspect::RegisterType() {
    engine::TypeRegistry::Register<PreserveAspect>("PreserveAspect")
        .Field("lockHeight", &PreserveAspect::lockHeight)
        .Method("PreserveImageAspect", &PreserveAspect::PreserveImageAspect);
}

void PreserveAspect::PreserveImageAspect() {
    if (!lockHeight) {
        Global::DebugLogError("TODO!");
        return;
    }
    ImageAccessor* accessor = GetComponent<ImageAccessor>();
    if (!accessor || accessor->type() == ImageAccessor::ET_UI_IMAGE) return;
    const std::string name = accessor->image();
    std::shared_ptr<engine::Texture> texture = name.empty() ? nullptr : engine::Pictures::LoadTexture(name);
    // Also keeps a zero height out of the division below.
    if (!texture || texture->height() <= 0) return;
    engine::Vector3 scale = transform()->localScale();
    // Divided as floats, so 300 by 200 gives 1.5 and not 1; with a y scale of 2 the x scale
    // becomes 3.
    scale.x = static_cast<float>(texture->width()) / static_cast<float>(texture->height()) * scale.y;
    transform()->SetLocalScale(scale);
}
