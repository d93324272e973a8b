#pragma once
// Declares the screen and widget components to the type registry, so that scene files can place them
// and clip events and call lists can reach their methods, and routes the tween module's fades through
// AlphaAccessor. Start-up calls it once, after the engine's own types.
void RegisterUIScreenTypes();
