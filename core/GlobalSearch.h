#pragma once
// Global's searches of the hierarchy and its small operations on what an object carries: materials
// and bounds. Reached as Global::Name (Global derives from this). None logs; none keeps state.
#include <string_view>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class Material;
class SpriteRenderer;
} // namespace engine

class GlobalSearch {
public:
    GlobalSearch() = delete;

    // Depth first, the node itself first: the first node named exactly name, or null.
    static engine::Transform* FindChildRecursively(engine::Transform* current, std::string_view name);
    // Appends the first T of every object below current, each parent after all of its descendants, then
    // current's own; answers the list's count afterwards.
    template <typename T>
    static int FindComponentInChildRecursively(engine::Transform* current, std::vector<T*>& results) {
        if (!current) return static_cast<int>(results.size());
        for (engine::Transform* child : current->children()) FindComponentInChildRecursively(child, results);
        if (T* own = current->gameObject()->GetComponent<T>()) results.push_back(own);
        return static_cast<int>(results.size());
    }
    static int FindComponentInChildRecursivelySpriteRenderer(engine::Transform* current,
                                                             std::vector<engine::SpriteRenderer*>& results);

    // The main colour keeps r, g and b and takes alpha.
    static void SetMaterialAlpha(engine::Material* mat, float alpha);
    // The main colour takes newCol's r, g and b and keeps its alpha.
    static void SetColourKeepAlpha(engine::Material* mat, engine::Color newCol);
    // The object's own renderer's box (children are not consulted); false with bounds untouched when it
    // carries none.
    static bool GetBounds(const engine::GameObject* obj, engine::Bounds& bounds);
};
