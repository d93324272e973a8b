#pragma once
// Clicks a button when a keyboard key goes down (the desktop's Escape standing in for a phone's back
// key): its click calls run directly, even when it is not interactable, and no press plays. With
// onlyWhenUncovered, only while the button is the topmost pointer target at its centre, so a key that
// several screens bind clicks the one the player sees on top.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class Button;
}

class ButtonClicker : public engine::Component {
public:
    std::string key;                    // a key name as the input knows it ("escape", "space", "a")
    engine::Ref<engine::Button> button; // found on its own object when it wakes
    bool onlyWhenUncovered = false;

    // Whether nothing covers the button's centre.
    bool Uncovered() const;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    mutable std::vector<engine::RaycastResult> hits_;
};
