#pragma once
// Calling a component method by its registered name, as animation events and call lists do.
#include <string>

#include "engine/scene/TypeInfo.h"

namespace engine {

class GameObject;

// Calls method on every component of obj whose type declares it, in component order. A method without
// an argument ignores arg; one with an argument of another kind is skipped with an error line. False
// when no component was called.
bool CallMethod(GameObject& obj, const std::string& method, const MethodArg& arg = {});

// "an int", "a text", ...: for messages about argument kinds.
const char* ArgKindName(ArgKind kind);

} // namespace engine
