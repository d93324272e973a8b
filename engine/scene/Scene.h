#pragma once
// A loaded scene: a name and its ordered root objects. The World owns scenes and their objects.
#include <string>
#include <vector>

#include "engine/base/EnumLast.h"

namespace engine {

class GameObject;

enum class LoadSceneMode {
    Single,
    Additive
};

template <> struct EnumLast<LoadSceneMode> { static constexpr auto value = LoadSceneMode::Additive; };

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    // The scene that keeps objects across single loads.
    bool IsPersistent() const { return persistent_; }

private:
    friend class World;
    friend class Transform;
    friend class GameObject;

    std::string name_;
    std::vector<GameObject*> roots_;
    bool persistent_ = false;
};

} // namespace engine
