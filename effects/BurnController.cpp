#include "effects/BurnController.h"

#include <cmath>

#include "core/Global.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "puzzle/Tile.h"

void BurnController::RegisterType() {
    engine::TypeRegistry::Register<BurnController>("BurnController")
        .Field("tile", &BurnController::tile)
        .Field("sprites", &BurnController::sprites)
        .Field("setAlpha", &BurnController::setAlpha);
}

float BurnController::GreyLevel(float burnTimeNormalised) {
    // Single precision throughout, with π as a float, so the shades match on every machine.
    constexpr float kPi = 3.1415927f;
    return std::cos(burnTimeNormalised * kPi * 0.5f);
}

void BurnController::UpdateColour() {
    const Tile* t = tile.Get();
    if (!t) {
        // Only here: the text is built when it is needed, not on every frame of a burn.
        Global::Assert(false, "Must have a tile referenced: " + gameObject()->name());
        return;
    }
    const float grey = GreyLevel(t->BurnTimeNormalised());
    const float alpha = setAlpha ? grey : 1.0f;
    for (const auto& ref : sprites)
        if (engine::SpriteRenderer* sr = ref.Get()) sr->color = engine::Color(grey, grey, grey, alpha);
}

void BurnController::Update() {
    const Tile* t = tile.Get();
    if (t && t->isBurning) UpdateColour();
}
