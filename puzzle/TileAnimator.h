#pragma once
// The tile templates' animation state machine, reduced to what the puzzle's rules need until the engine's
// animation module takes its place: the parameters a template declares (triggers and bools) and what the
// rules last sent. Nothing here animates; the rules never wait on it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

class TileAnimator : public engine::Component {
public:
    // Set on the template.
    std::vector<std::string> triggers;
    std::vector<std::string> bools;

    // Declared by the template, whatever the component's state (the load-time check of templates).
    bool HasParameter(std::string_view name) const;
    // What the rules test before a trigger or bool: the animator exists, is active and enabled, and declares it.
    static bool AnimatorHasParameter(const TileAnimator* animator, std::string_view name);

    // Undeclared names are ignored, as a state machine ignores unknown parameters.
    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Times a trigger was fired since the object woke; lets tests and the headless runner see the animation asked for.
    int TriggerCount(std::string_view name) const;

    static void RegisterType();

protected:
    void Awake() override;

private:
    int IndexOf(const std::vector<std::string>& names, std::string_view name) const;

    std::vector<int> triggerCounts; // parallel to triggers
    std::vector<char> boolValues;   // parallel to bools
};
