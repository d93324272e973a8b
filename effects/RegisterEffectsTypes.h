#pragma once
// Declares the effects' component types to the type registry, so scenes and templates can place them. Call
// once at start-up, after the engine's modules have registered theirs.

void RegisterEffectsTypes();
