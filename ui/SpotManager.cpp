/*
 * Init gathers the spots into spotSet, built from the template or taken from the object's
 * children, then applies the sprite set and lights them for the value. SetValue and NextSpot
 * change the value and have UpdateSpots relight the row; SetSpotSet swaps sprites without changing
 * which spots are lit. They all work through spotSet, which Start fills by calling Init.
 */
#include "ui/SpotManager.h"

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void SpotManager::RegisterType() {
    engine::TypeRegistry::Register<SpotManager>("SpotManager")
        .Field("singleSpot", &SpotManager::singleSpot)
        .Field("offSprites", &SpotManager::offSprites)
        .Field("onSprites", &SpotManager::onSprites)
        .Field("spotTemplate", &SpotManager::spotTemplate)
        .Field("numSpots", &SpotManager::numSpots)
        .Field("value", &SpotManager::value)
        .Field("spriteSetIndex", &SpotManager::spriteSetIndex)
        .Method("SetValue", &SpotManager::SetValue)
        .Method("NextSpot", &SpotManager::NextSpot)
        .Method("SetSpotSet", &SpotManager::SetSpotSet);
}

void SpotManager::Init(int newValue, int numSpotsRequired) {
    value = newValue;
    engine::Transform* holder = transform();
    // Loaded once and reused by later Init calls; after a failed load the existing children serve
    // as spots, and the next Init tries again.
    if (!spotTemplate.empty() && !spotAsset) {
        spotAsset = engine::Template::Load(spotTemplate);
        if (!spotAsset) Global::DebugLogError("SpotManager: no spot template " + spotTemplate);
    }
    // Both branches append, so a repeated Init would otherwise count the old spots too.
    spotSet.clear();
    if (spotAsset) {
        if (numSpotsRequired >= 0) numSpots = numSpotsRequired;
        // The old spots go at the end of the frame; until then they are no longer counted.
        for (engine::Transform* child : holder->children()) engine::Destroy(child->gameObject());
        for (int i = 0; i < numSpots; ++i)
            if (engine::GameObject* spot = engine::Instantiate(*spotAsset, holder, false)) spotSet.emplace_back(spot);
    } else {
        for (engine::Transform* child : holder->children()) spotSet.emplace_back(child->gameObject());
    }
    if (!offSprites.empty()) SetSpotSet(-1);
    UpdateSpots();
}

void SpotManager::UpdateSpots() {
    for (int i = 0; i < static_cast<int>(spotSet.size()); ++i) {
        engine::GameObject* spot = spotSet[i].Get();
        engine::Button* button = spot ? spot->GetComponent<engine::Button>() : nullptr;
        // With value 2, spots 0 and 1 are lit, or spot 2 alone with singleSpot. The value isn't
        // clamped: one outside the row lights none in single mode.
        if (button) button->interactable = singleSpot ? i == value : i < value;
    }
}

void SpotManager::SetValue(int newValue) {
    value = newValue;
    UpdateSpots();
}

void SpotManager::NextSpot() {
    const int count = static_cast<int>(spotSet.size());
    if (count == 0) return; // nothing to move along (and no modulo of 0)
    // With 5 spots, value 4 becomes 5 and wraps to 0.
    value = Global::FullMod(value + 1, count);
    UpdateSpots();
}

void SpotManager::SetSpotSet(int setIndex) {
    if (setIndex < 0) setIndex = spriteSetIndex;
    // Kept even when outside both lists, so a later call with -1 picks the same index again.
    spriteSetIndex = setIndex;
    const bool hasOn = setIndex >= 0 && setIndex < static_cast<int>(onSprites.size());
    const bool hasOff = setIndex >= 0 && setIndex < static_cast<int>(offSprites.size());
    for (const engine::Ref<engine::GameObject>& ref : spotSet) {
        engine::GameObject* spot = ref.Get();
        if (!spot) continue;
        if (engine::Image* image = spot->GetComponent<engine::Image>(); image && hasOn)
            image->sprite = onSprites[setIndex];
        if (engine::Button* button = spot->GetComponent<engine::Button>(); button && hasOff)
            button->spriteState.disabledSprite = offSprites[setIndex];
    }
}
