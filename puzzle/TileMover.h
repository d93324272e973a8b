#pragma once
// Flies a tile's or wall's object in to its place when a level starts and off again when the player leaves,
// each from its own direction and after its own delay. Drawing only: the grid and the fire are untouched.
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class TileMover : public engine::Component {
public:
    engine::Vector3 basePosition; // world position when the level was built: where it flies in to
    int x = 0;                    // the cell's column
    int y = 0;                    // its stacked grid level (0 in an ordinary level)
    int z = 0;                    // its row, growing southward

    void InitTileMover(int tX, int tY, int tZ);
    void MoveTile(bool moveIn);

    static void RegisterType();

protected:
    // A destroyed tile's tweens are killed without completing.
    void OnDestroy() override;
};
