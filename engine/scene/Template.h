#pragma once
// A template asset: a tree of objects with their components and field values, read and checked once,
// then built as often as needed without touching the file again. The file format is described in
// assets/README.md ("Scene and template files"); scene files share it.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Quaternion.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Transform;
struct TypeInfo;

class Template {
public:
    // "templates/<name>.template.json": where a template named in data lives under assets/.
    static std::string AssetName(const std::string& name);

    // Reads and checks the named template; null (after "file:line: reason" in the log) when it is
    // missing or refused. Keep the result: every call reads the file again.
    static std::shared_ptr<const Template> Load(const std::string& name);
    // The same for text from elsewhere; source names it in log lines.
    static std::shared_ptr<const Template> Parse(std::string_view text, const std::string& source);

    const std::string& Source() const { return source_; }
    // The objects one build makes, nested templates counted in full.
    std::size_t ObjectCount() const { return objectCount_; }

    // Refused when read: no shipped file comes near it, and templates placing each other a few times
    // over would otherwise multiply into millions of objects from a few lines.
    static constexpr std::size_t kMaxObjects = 20000;

private:
    friend class TemplateReader;
    friend class SceneFile;
    friend GameObject* Instantiate(const Template& asset, Transform* parent, bool worldPositionStays);

    struct FieldValue {
        std::size_t index; // into the type's fields when it was read; re-checked by name at build
        std::string name;
        nlohmann::json value;
        int line;
    };
    struct ComponentSpec {
        const TypeInfo* type = nullptr;
        std::optional<bool> enabled;
        std::vector<FieldValue> fields;
        int line = 1;
    };
    // Field values for a component already on an object of a nested template, found by a path from
    // the instance's root ("" is the root itself).
    struct Override {
        std::string path;
        ComponentSpec component;
    };
    struct RectSpec {
        std::optional<Vector2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    // One object, in pre-order. Unset values leave what the object already has (a fresh object's
    // defaults, or the nested template's values).
    struct Node {
        int parent = -1; // index of the parent node; -1 for a root of the file
        int line = 1;
        std::shared_ptr<const Template> nested;
        std::optional<std::string> name, tag;
        std::optional<int> layer;
        std::optional<bool> active;
        std::optional<Vector3> position, scale;
        std::optional<Quaternion> rotation;
        std::optional<RectSpec> rect;
        std::vector<Override> overrides;
        std::vector<ComponentSpec> components;
    };

    // The loader's side of field reading during a build: collects references until the tree stands.
    class BuildReader;

    Template() = default;

    // Builds the roots under `under` (a staging holder: nothing wakes), fields set and references
    // resolved; on failure logs, frees what it built and returns false.
    bool Build(Transform* under, std::vector<GameObject*>& roots) const;
    // A build that is thrown away: the checks only a real component can make (field types, references).
    bool Check() const;
    bool ApplyComponent(const ComponentSpec& declared, Component& component, BuildReader& reader) const;

    std::string source_;
    std::vector<Node> nodes_;
    std::size_t objectCount_ = 0;
};

// Builds a copy of the template under parent (or as a root of the active scene) and wakes it as one
// batch. With worldPositionStays the template's root pose is taken as a world pose. Null when it failed.
GameObject* Instantiate(const Template& asset, Transform* parent = nullptr, bool worldPositionStays = false);

} // namespace engine
