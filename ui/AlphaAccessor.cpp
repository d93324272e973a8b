/*
 * Gives one alpha value to an object whichever supported component draws it. The first query looks
 * the components up and settles on one kind; reading, writing and the target check then switch on
 * that kind. The tween hooks go through the same calls, so a tween needs no knowledge of the
 * component behind the fade.
 */
#include "ui/AlphaAccessor.h"

#include "core/Global.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

void AlphaAccessor::RegisterType() { engine::TypeRegistry::Register<AlphaAccessor>("AlphaAccessor"); }

// Runs once per accessor, so a component added later is not noticed. The order sets precedence:
// with both a CanvasGroup and an Image, the group is faded and the image's own alpha stays
// untouched. With none, the error is logged once and HasTarget stays false.
void AlphaAccessor::Detect() {
    if (initialised) return;
    initialised = true;
    image = GetComponent<engine::Image>();
    sprite = GetComponent<engine::SpriteRenderer>();
    mesh = GetComponent<engine::MeshRenderer>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvasGroup) type_ = ET_CANVAS_GROUP;
    else if (mesh) type_ = ET_MESH;
    else if (sprite) type_ = ET_SPRITE;
    else if (image) type_ = ET_IMAGE;
    else Global::DebugLogError("Unhandled alpha type");
}

AlphaAccessor::eType AlphaAccessor::type() {
    Detect();
    return type_;
}

bool AlphaAccessor::HasTarget() {
    switch (type()) {
    case ET_IMAGE: return static_cast<bool>(image);
    case ET_SPRITE: return static_cast<bool>(sprite);
    case ET_MESH: return static_cast<bool>(mesh);
    case ET_CANVAS_GROUP: return static_cast<bool>(canvasGroup);
    case ET_LABEL: break;
    }
    return false;
}

// A missing target reads as 0, the same as fully transparent; HasTarget tells the two apart.
float AlphaAccessor::alpha() {
    switch (type()) {
    case ET_IMAGE:
        if (engine::Image* i = image.Get()) return i->color.a;
        break;
    case ET_SPRITE:
        if (engine::SpriteRenderer* s = sprite.Get()) return s->color.a;
        break;
    case ET_MESH:
        if (engine::MeshRenderer* m = mesh.Get()) return m->material()->color().a;
        break;
    case ET_CANVAS_GROUP:
        if (engine::CanvasGroup* g = canvasGroup.Get()) return g->alpha;
        break;
    case ET_LABEL: break;
    }
    return 0;
}

void AlphaAccessor::SetAlpha(float value) {
    switch (type()) {
    case ET_IMAGE:
        if (engine::Image* i = image.Get()) i->color.a = value;
        break;
    case ET_SPRITE:
        if (engine::SpriteRenderer* s = sprite.Get()) s->color.a = value;
        break;
    case ET_MESH:
        if (engine::MeshRenderer* m = mesh.Get()) {
            // The renderer's own copy: a material shared with other renderers stays as it is.
            engine::Material* material = m->material();
            // Read, change and set back, so red, green and blue keep their values.
            engine::Color c = material->color();
            c.a = value;
            material->SetColor(c);
        }
        break;
    case ET_CANVAS_GROUP:
        if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = value;
        break;
    case ET_LABEL: break;
    }
}

// Both hooks return false when the object has no accessor or no live target, and the getter then
// leaves value unwritten.
void AlphaAccessor::InstallTweenHook() {
    engine::Tweens::SetAlphaHook({
        [](engine::GameObject& object, float& value) {
            AlphaAccessor* accessor = object.GetComponent<AlphaAccessor>();
            if (!accessor || !accessor->HasTarget()) return false;
            value = accessor->alpha();
            return true;
        },
        [](engine::GameObject& object, float value) {
            AlphaAccessor* accessor = object.GetComponent<AlphaAccessor>();
            if (!accessor || !accessor->HasTarget()) return false;
            accessor->SetAlpha(value);
            return true;
        },
    });
}
