#pragma once
// A bar over a tile: its height is the heat towards ignition before the tile burns, and the fuel left while
// it burns. It hides itself when it wakes; only something outside play (a debugging aid) shows it again.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Tile;

class BarViewer : public engine::Component {
public:
    engine::Ref<Tile> tile;              // set on the template
    engine::Ref<engine::GameObject> bar; // its local vertical scale is the bar's height

    // The height for the tile's state now; not clamped.
    static float BarHeight(const Tile& tile);

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
};
