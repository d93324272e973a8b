/*
 * Searches a transform tree by recursion and adjusts or reads what one object carries; a null
 * node, material or object is accepted and leaves everything as it was.
 */
#include "core/GlobalSearch.h"

#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

engine::Transform* GlobalSearch::FindChildRecursively(engine::Transform* current, std::string_view name) {
    if (!current) return nullptr;
    if (current->gameObject()->name() == name) return current;
    // Each child's whole subtree is searched before the next child, so a deep match under the
    // first child wins over the second child itself.
    for (engine::Transform* child : current->children())
        if (engine::Transform* found = FindChildRecursively(child, name)) return found;
    return nullptr;
}

int GlobalSearch::FindComponentInChildRecursivelySpriteRenderer(engine::Transform* current,
                                                                std::vector<engine::SpriteRenderer*>& results) {
    return FindComponentInChildRecursively(current, results);
}

void GlobalSearch::SetMaterialAlpha(engine::Material* mat, float alpha) {
    if (!mat) return;
    engine::Color c = mat->color();
    c.a = alpha;
    mat->SetColor(c);
}

void GlobalSearch::SetColourKeepAlpha(engine::Material* mat, engine::Color newCol) {
    if (!mat) return;
    // newCol is the function's own copy, so the caller's colour keeps its alpha.
    newCol.a = mat->color().a;
    mat->SetColor(newCol);
}

bool GlobalSearch::GetBounds(const engine::GameObject* obj, engine::Bounds& bounds) {
    if (!obj) return false;
    // The edge collider is asked first, so its box wins when the object also has a renderer.
    if (const engine::EdgeCollider2D* edge = obj->GetComponent<engine::EdgeCollider2D>()) {
        bounds = edge->bounds();
        return true;
    }
    if (const engine::Renderer* renderer = obj->GetComponent<engine::Renderer>()) {
        bounds = renderer->bounds();
        return true;
    }
    return false;
}
