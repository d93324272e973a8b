#pragma once
// Darkens a tile's sprites as it burns: full colour when it catches, half brightness at two thirds of its
// burn, close to black at the end. Reads the tile only; once the tile stops burning the last colour stays.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}
class Tile;

class BurnController : public engine::Component {
public:
    engine::Ref<Tile> tile;                                   // set on the template
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites; // every sprite that darkens
    bool setAlpha = false;                                    // alpha follows the grey level too; else it stays 1

    void UpdateColour();
    // cos(normalised burn time × π/2): 1 at the start, 0 at the end of the burn; not clamped.
    static float GreyLevel(float burnTimeNormalised);

    static void RegisterType();

protected:
    void Start() override { UpdateColour(); }
    void Update() override;
};
