/*
 * Sends a level's tiles on and off screen as tweens. InitTileMover must run first, while the
 * object stands in its final place, because it stores the cell and the world position that a later
 * fly-in returns to. MoveTile turns the cell into an angle and a delay, then hands one tween per
 * axis to the current TilePresentation.
 */
#include "puzzle/TileMover.h"

#include <cmath>

#include "data/SystemVariables.h"
#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TilePresentation.h"

using engine::Vector3;

namespace {
constexpr int kLinearEase = 1;

// (distance, 0, 0) turned by angle degrees about the screen's axis: 0 is to the right, 90 above.
Vector3 Offset(float distance, float angleDegrees) {
    float rad = angleDegrees * engine::Mathf::Deg2Rad;
    return {distance * std::cos(rad), distance * std::sin(rad), 0};
}
} // namespace

void TileMover::RegisterType() {
    engine::TypeRegistry::Register<TileMover>("TileMover")
        .Field("basePosition", &TileMover::basePosition)
        .Field("x", &TileMover::x)
        .Field("y", &TileMover::y)
        .Field("z", &TileMover::z);
}

void TileMover::InitTileMover(int tX, int tY, int tZ) {
    x = tX;
    y = tY;
    z = tZ;
    basePosition = transform()->position();
}

void TileMover::MoveTile(bool moveIn) {
    const Tile* tile = GetComponent<Tile>();
    // An object without a Tile passes null, and SettingsOf then picks the settings.
    const SystemVariables& s = TileLevel::SettingsOf(tile ? tile->level.Get() : nullptr);
    TilePresentation& p = TilePresentation::Current();
    engine::GameObject& obj = *gameObject();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
    if (moveIn) {
        // Cells with different terms fly along different angles: with scalarX 2 and scalarY 3,
        // cell (1, 0, 2) gives 0 + 2 + 6 = 8.
        float term = fy + s.scalarX * fx + s.scalarY * fz;
        Vector3 offset = Offset(s.offscreenDistance, s.angleOffset + s.angleScale * term);
        // Moved at once, so the tile waits off screen during its delay.
        transform()->SetPosition(basePosition + offset);
        float delay = s.startDelay + s.delayScalarY * fz + s.delayScalarX * fx;
        p.MoveWorldAxis(obj, 0, basePosition.x, s.tweenTime, delay, s.easeX);
        p.MoveWorldAxis(obj, 1, basePosition.y, s.tweenTime, delay, s.easeY);
        p.MoveWorldAxis(obj, 2, basePosition.z, s.tweenTime, delay, kLinearEase);
    } else {
        float term = fy + s.scalarXExit * fx + s.scalarYExit * fz;
        Vector3 offset = Offset(s.offscreenDistanceExit, s.angleOffsetExit + s.angleScaleExit * term);
        // Leaving starts from the present position, not basePosition, so a pushed tile departs
        // from where it now stands.
        Vector3 from = transform()->position();
        float delay = s.exitDelay + s.delayScalarYExit * fz + s.delayScalarXExit * fx;
        p.MoveWorldAxis(obj, 0, from.x + offset.x, s.tweenTimeExit, delay, s.easeXExit);
        p.MoveWorldAxis(obj, 1, from.y + offset.y, s.tweenTimeExit, delay, s.easeYExit);
        p.MoveWorldAxis(obj, 2, from.z, s.tweenTimeExit, delay, kLinearEase);
    }
}

void TileMover::OnDestroy() { TilePresentation::Current().KillTweens(*gameObject()); }
