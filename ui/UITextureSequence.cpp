/*
 * Only registers the component's type name, with no fields or methods.
 */
#include "ui/UITextureSequence.h"

#include "engine/scene/TypeRegistry.h"

void UITextureSequence::RegisterType() { engine::TypeRegistry::Register<UITextureSequence>("UITextureSequence"); }
