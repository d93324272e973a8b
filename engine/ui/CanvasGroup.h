#pragma once
// Fades, disables or makes click-through a whole UI subtree. Groups nest: alphas multiply and any group
// above that is not interactable (or does not block ray casts) wins, up to a group that ignores its parents.
#include "engine/anim/AnimatedProperty.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component, public AnimatedProperty {
public:
    float alpha = 1;            // 0..1, multiplies every graphic below
    bool interactable = true;   // false: buttons, toggles and sliders below do not react
    bool blocksRaycasts = true; // false: pointers pass through the graphics below
    bool ignoreParentGroups = false;

    // What the enabled groups on this object and above say for it.
    static float AlphaOf(const GameObject& obj);
    static bool InteractableOf(const GameObject& obj);
    static bool BlocksRaycastsOf(const GameObject& obj);

    bool HasAnimatedChannel(AnimatedChannel channel) const override { return channel == AnimatedChannel::Alpha; }
    void SetAnimatedFloat(AnimatedChannel channel, float value) override;

    static void RegisterType();
};

} // namespace engine
