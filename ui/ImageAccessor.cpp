/*
 * Reads and writes a picture by name through whichever image component sits beside it. Every call
 * goes through type(), which runs Detect first, so the accessor also answers before its own Awake.
 * Detect fills the refs and picks type_ once; the getters and setters then branch on that kind and
 * fetch the component through its ref again on each call.
 */
#include "ui/ImageAccessor.h"

#include "core/Global.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

void ImageAccessor::RegisterType() { engine::TypeRegistry::Register<ImageAccessor>("ImageAccessor"); }

void ImageAccessor::Detect() {
    // Set before the look-ups, so they run once and a missing component is logged once. In that
    // case type_ stays ET_UI_IMAGE with an empty uiImage: reads give "" and writes do nothing. A
    // component added later is not noticed.
    if (initialised) return;
    initialised = true;
    uiImage = GetComponent<engine::Image>();
    uiRawImage = GetComponent<engine::RawImage>();
    spriteImage = GetComponent<engine::SpriteRenderer>();
    meshImage = GetComponent<engine::MeshRenderer>();
    if (uiImage) type_ = ET_UI_IMAGE;
    else if (uiRawImage) type_ = ET_UI_RAW_IMAGE;
    else if (spriteImage) type_ = ET_SPRITE;
    else if (meshImage) type_ = ET_MESH;
    else Global::DebugLogError("ImageAccessor: Unhandled image type");
}

ImageAccessor::eType ImageAccessor::type() {
    Detect();
    return type_;
}

std::string ImageAccessor::image() {
    switch (type()) {
    case ET_UI_IMAGE: break;
    case ET_UI_RAW_IMAGE:
        if (engine::RawImage* raw = uiRawImage.Get()) return raw->texture;
        break;
    case ET_SPRITE:
        if (engine::SpriteRenderer* s = spriteImage.Get(); s && s->sprite) return s->sprite->name();
        break;
    case ET_MESH:
        if (engine::MeshRenderer* m = meshImage.Get())
            if (auto texture = m->material()->GetTexture("_MainTex")) return texture->name();
        break;
    }
    return {};
}

void ImageAccessor::SetImage(const std::string& picture) {
    switch (type()) {
    case ET_UI_IMAGE: break;
    case ET_UI_RAW_IMAGE:
        if (engine::RawImage* raw = uiRawImage.Get()) raw->texture = picture;
        break;
    case ET_SPRITE: Global::DebugLogError("Cannot set a Sprite texture"); break;
    case ET_MESH:
        // An empty name clears the texture with nullptr and never reaches the loader.
        if (engine::MeshRenderer* m = meshImage.Get())
            m->material()->SetTexture("_MainTex", picture.empty() ? nullptr : engine::Pictures::LoadTexture(picture));
        break;
    }
}

std::string ImageAccessor::sprite() {
    if (type() == ET_UI_IMAGE)
        if (engine::Image* i = uiImage.Get()) return i->sprite;
    return {};
}

void ImageAccessor::SetSprite(const std::string& picture) {
    if (type() == ET_UI_IMAGE)
        if (engine::Image* i = uiImage.Get()) i->sprite = picture;
}
