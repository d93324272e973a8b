/*
 * Keeps a pass registered with the overlay from enabling to disabling.
 */
#include "engine/debuggui/GuiBehaviour.h"

#include "engine/debuggui/DebugGui.h"

namespace engine {

void GuiBehaviour::OnEnable() { DebugGui::Register(this); }

void GuiBehaviour::OnDisable() { DebugGui::Unregister(this); }

} // namespace engine
