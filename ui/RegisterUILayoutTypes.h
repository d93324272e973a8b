#pragma once
// Declares the paging and snapping scroll views and the layout helpers to the type registry, so scenes
// can place them. Call once at start-up, after the engine's UI types.

void RegisterUILayoutTypes();
