/*
 * Turns a slash-separated path into one object by matching a single name per level: the first step
 * is picked among the given roots, each later one among the children of the object found so far. A
 * level with no match, or with two, ends the search with null and a reason in why. Inactive
 * objects match like active ones.
 */
#include "engine/scene/ObjectPath.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
std::string_view NextStep(std::string_view& path) {
    std::size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    // The npos case stands apart because npos + 1 wraps to 0 and would leave the whole path to be
    // read again. "Board/Row 1" yields "Board" and leaves "Row 1"; "Board/" leaves nothing, so it
    // means Board itself.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return step;
}

template <typename List, typename ToObject>
GameObject* PickOne(const List& list, ToObject toObject, std::string_view name, std::string& why) {
    GameObject* found = nullptr;
    for (const auto& entry : list) {
        GameObject* obj = toObject(entry);
        if (obj->name() != name) continue;
        if (found) {
            why = "more than one object is named \"" + std::string(name) + "\" there";
            return nullptr;
        }
        found = obj;
    }
    if (!found) why = "no object named \"" + std::string(name) + "\" there";
    return found;
}

GameObject* Walk(GameObject* obj, std::string_view rest, std::string& why) {
    while (obj && !rest.empty()) {
        std::string_view step = NextStep(rest);
        obj = PickOne(
            obj->transform()->children(), [](Transform* t) { return t->gameObject(); }, step, why);
    }
    return obj;
}
} // namespace

GameObject* ObjectPath::Find(const std::vector<GameObject*>& roots, std::string_view path, std::string& why) {
    if (path.empty()) {
        why = "an empty path";
        return nullptr;
    }
    std::string_view rest = path;
    std::string_view first = NextStep(rest);
    GameObject* root = PickOne(
        roots, [](GameObject* o) { return o; }, first, why);
    return root ? Walk(root, rest, why) : nullptr;
}

GameObject* ObjectPath::Descend(GameObject* from, std::string_view path, std::string& why) {
    return Walk(from, path, why);
}

} // namespace engine
