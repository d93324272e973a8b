#pragma once
// Declares the game-flow component types (the state machine, the controls, the goal panel and its
// counters and decorations) to the type registry, so scenes and templates can place them and buttons and
// clip events can reach their methods. Called once from start-up (and by tests that load scenes).
void RegisterGameFlowTypes();
