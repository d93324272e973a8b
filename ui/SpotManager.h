#pragma once
// Shows a value as a row of spots (page dots and the like): every spot below the value lit, or only the
// spot at the value with singleSpot. A spot is a button with an image; it is lit when its button is
// interactable, and then shows its image's sprite, else the button's disabled sprite (the scene sets the
// buttons to swap sprites). Sprite sets swap the look of all the spots at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Template;
} // namespace engine

class SpotManager : public engine::Component {
public:
    bool singleSpot = false;
    std::vector<std::string> offSprites; // picture names: the unlit look of each set
    std::vector<std::string> onSprites;  // the lit look of each set
    std::string spotTemplate;            // template name; when set, Init builds numSpots spots from it
    int numSpots = 0;
    std::vector<engine::Ref<engine::GameObject>> spotSet;
    int value = 0;
    int spriteSetIndex = 0;

    // numSpotsRequired below 0 keeps numSpots. With a template, the object's children are replaced by
    // new spots; without one, its children are the spots.
    void Init(int newValue, int numSpotsRequired);
    void SetValue(int newValue);
    // One on, wrapping to the first spot after the last.
    void NextSpot();
    // setIndex below 0 keeps spriteSetIndex; an index outside either sprite list leaves that look as it is.
    void SetSpotSet(int setIndex);
    void UpdateSpots();

    static void RegisterType();

protected:
    void Start() override { Init(value, -1); }

private:
    std::shared_ptr<const engine::Template> spotAsset;
};
