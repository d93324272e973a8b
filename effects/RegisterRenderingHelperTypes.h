#pragma once
// Declares the rendering, particle and animation helpers to the type registry, so scenes and templates
// can place them. Call once at start-up, after the engine's modules have registered theirs.

void RegisterRenderingHelperTypes();
