#pragma once

namespace engine {

// Declares the UI component types and their fields for scene files, call lists and animation events, and
// lets canvas-group fades reach CanvasGroup. Called once from start-up (and by tests).
void RegisterUITypes();

} // namespace engine
