#pragma once
// The tile templates the level builds its objects from, each read and checked once and then built as often
// as the levels need. The level's default template source.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class TileTemplates {
public:
    // Builds the template under parent; null (after the loader's log line) when it is missing or refused.
    static engine::GameObject* Instantiate(const std::string& templateName, engine::Transform* parent);
    // A definition's visualTemplate as the template loader names it: "templates/tiles/Crate.json" and
    // "tiles/Crate" both give "tiles/Crate".
    static std::string TemplateName(std::string_view visualTemplate);
    // Forgets every template read so far (tests, and a reload of the assets).
    static void Clear();
};
