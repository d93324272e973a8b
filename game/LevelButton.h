#pragma once
// One button of a level list: the level's name, designer rating and number, its colour, and in the
// campaign its progress, shown through the animation triggers "Off" (locked), "Reveal" (unlocked, first
// shown), "On" (unlocked), "Success" (completed, first shown) and "SuccessOn" (completed).
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/SaveData.h"

class ImageLoader;
class TileLevelDef;

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

class LevelButton : public engine::Component {
public:
    engine::Ref<engine::Text> label;       // the level's display name
    engine::Ref<engine::Text> assetName;   // designer rating and asset name
    engine::Ref<engine::Text> levelNoText; // the campaign number; may be empty
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> anim; // may be empty: the button then keeps its look
    engine::Ref<engine::GameObject> hardBadge;
    engine::Ref<engine::GameObject> skipIcon;
    // The picture of what the level's first goal counts, loaded while the button is in view (campaign only).
    engine::Ref<ImageLoader> goalIcon;

    std::shared_ptr<TileLevelDef> levelDef;
    int levelNo = -1; // campaign index; -1 in the developer list

    void Initialise(std::shared_ptr<TileLevelDef> def, int number);
    // Badge, icon, labels and animation state from the stored status; marks a first reveal or success as
    // shown.
    void UpdateState(SaveData::LevelStatus* levelStatus);
    // Ignored while a screen transition runs.
    void ButtonPressed();

    static void RegisterType();

protected:
    void OnEnable() override { ShowLabels(); }

private:
    void ShowLabels();
    void ShowGoalIcon();
    // Only to a live state machine that has the trigger.
    void SendTrigger(const std::string& trigger);
};
