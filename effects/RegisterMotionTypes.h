#pragma once
// Declares the motion, physics and geometry helpers to the type registry, so scenes and templates can
// place them. Call once at start-up, after the engine's modules have registered theirs.

void RegisterMotionTypes();
