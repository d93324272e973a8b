#pragma once
// The loader's side of reading one field: references to objects in the same file are paths that
// can only be resolved once the whole tree is built, so codecs hand them over for later.
#include <functional>
#include <string>

namespace engine {

class GameObject;

class FieldReader {
public:
    virtual ~FieldReader() = default;

    // assign gets the object at the path (never null); it returns false when the object does not
    // fit (e.g. lacks the wanted component) after setting error.
    virtual void ResolveLater(std::string path, std::function<bool(GameObject*)> assign) = 0;

    std::string error;
};

} // namespace engine
