/*
 * Both the getter and the setter go through type(), which runs the detection if it has not run
 * yet, then switch on the kind it chose. They therefore work even before the component wakes.
 */
#include "ui/ColorAccessor.h"

#include "core/Global.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ColorAccessor::RegisterType() { engine::TypeRegistry::Register<ColorAccessor>("ColorAccessor"); }

void ColorAccessor::Detect() {
    if (initialised) return;
    // Set before the search, so an object without any visual is searched and logged only once.
    initialised = true;
    image = GetComponent<engine::Image>();
    sprite = GetComponent<engine::SpriteRenderer>();
    mesh = GetComponent<engine::MeshRenderer>();
    textBasic = GetComponent<engine::Text>();
    // All four kinds are looked up, and the order of these tests decides when an object has
    // several. If none is found, type_ stays ET_IMAGE with an empty image reference, so type()
    // alone does not show that a visual exists.
    if (mesh) type_ = ET_MESH;
    else if (sprite) type_ = ET_SPRITE;
    else if (image) type_ = ET_IMAGE;
    else if (textBasic) type_ = ET_TEXT;
    else Global::DebugLogError("Unhandled color type: " + gameObject()->name());
}

ColorAccessor::eType ColorAccessor::type() {
    Detect();
    return type_;
}

engine::Color ColorAccessor::color() {
    switch (type()) {
    case ET_IMAGE:
        if (engine::Image* i = image.Get()) return i->color;
        break;
    case ET_SPRITE:
        if (engine::SpriteRenderer* s = sprite.Get()) return s->color;
        break;
    case ET_MESH:
        if (engine::MeshRenderer* m = mesh.Get()) return m->material()->color();
        break;
    case ET_TEXT:
        if (engine::Text* t = textBasic.Get()) return t->color;
        break;
    case ET_LABEL: break;
    }
    // Reached when the chosen kind's reference yields nothing; the setter does nothing in that
    // case.
    return engine::Color::Clear();
}

void ColorAccessor::SetColor(engine::Color value) {
    switch (type()) {
    case ET_IMAGE:
        if (engine::Image* i = image.Get()) i->color = value;
        break;
    case ET_SPRITE:
        if (engine::SpriteRenderer* s = sprite.Get()) s->color = value;
        break;
    case ET_MESH:
        if (engine::MeshRenderer* m = mesh.Get()) m->material()->SetColor(value);
        break;
    case ET_TEXT:
        if (engine::Text* t = textBasic.Get()) t->color = value;
        break;
    case ET_LABEL: break;
    }
}
