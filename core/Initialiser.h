#pragma once
// Prepares an object that the scene keeps switched off: switched on once (its components wake and are
// enabled), it stays on for at least a frame, then ends as hideAtStart asks and stops.
#include "engine/scene/Component.h"

class Initialiser : public engine::Component {
public:
    bool hideAtStart = true;
    // Finish only once the object's state machine lists its parameters (its controller has loaded).
    bool waitForAnimatorParameters = false;

    // Switches the object on unless this has finished already.
    void Initialise();
    bool IsInitialised() const { return initialised; }

    static void RegisterType();

protected:
    void Update() override;

private:
    bool initialised = false; // "__initialised" in scene data
};
