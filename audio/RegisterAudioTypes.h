#pragma once
// Declares the audio subsystem's component types to the type registry.
void RegisterAudioTypes();
