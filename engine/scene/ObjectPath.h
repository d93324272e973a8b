#pragma once
// Paths by which scene and template files name their own objects: child names joined by "/", the
// first being one of the file's roots ("Board/Row 1/Cell").
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class ObjectPath {
public:
    // The one object at path below the given roots; null with why set when there is none or when a
    // step names more than one sibling (a reference must not depend on which of two twins wins).
    static GameObject* Find(const std::vector<GameObject*>& roots, std::string_view path, std::string& why);
    // The same from one object through its children; "" is the object itself.
    static GameObject* Descend(GameObject* from, std::string_view path, std::string& why);
};

} // namespace engine
