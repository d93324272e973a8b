#pragma once
// Declares the progress, currency and level-list component types to the type registry, so scenes and
// templates can place them. Called once from start-up (and by tests that load templates).
void RegisterGameProgressTypes();
