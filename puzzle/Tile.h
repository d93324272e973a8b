#pragma once
// One placed tile or wall: its definition, grid position and fire state, and its share of the fixed step's
// passes (burning, heat, explosions, rocket flight) and of a push (slide and sparks). Sits on the root of the
// object the level makes from its kind's template; the level's grid, not the tile, owns where it stands.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "data/TileDef.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

class SoundDef;
class SystemVariables;
class TileCell;
class TileLevel;
struct BoardEvents;

class Tile : public engine::Component {
public:
    // Set on the template.
    engine::Ref<engine::Animator> animator;                  // triggers "Burning", "InstantBurn", "Crumble", "Exploded"
    std::vector<engine::Ref<engine::Animator>> fireAnimator; // bool "Burning", trigger "InstantBurn"
    engine::Ref<engine::ParticleSystem> smoulderingVFX;      // its emission follows heat and burning; may be absent

    engine::Ref<engine::GameObject> instance; // the object made for this tile (the one this component is on)
    std::shared_ptr<const TileDef> def;       // shared by every tile of the kind; never written
    bool isBurning = false;
    bool wasBurnt = false; // burnt out or exploded; nothing relights it
    float burningTime = 0; // seconds burned so far
    float heatLevel = 0;   // accumulated heat (the integral of its cell's heat), never below 0
    bool exploded = false;
    float explosionTime = 0;                   // seconds since the explosion began
    engine::Vector3 currPos;                   // grid position; whole numbers except while a rocket flies
    engine::Vector3 currCellPos;               // kept with the record; nothing reads or writes it
    engine::Vector3 moveDirection;             // of the last push
    bool isMoving = false;                     // from a push until its slide completes
    float speed = 0;                           // a rocket's, cells per second; never reset
    float smoulderingBaseRate = 0;             // the smoulder effect's emission rate as the template made it
    engine::Ref<engine::GameObject> liveSound; // the looping sound while it plays (a rocket's flight loop)

    // Indexed by TileDef::eDirection. NONE reads as EAST, not zero, so a rocket without a direction flies east.
    static const std::array<engine::Vector3, 5> DIRECTIONS;

    // The level it stands on; the level sets it before InitialiseTile.
    engine::Ref<TileLevel> level;
    // The tuning settings of its level (the defaults of a new asset when it stands on none).
    const SystemVariables& Settings() const;
    // Its level's events, where its reports and requests go; none while it stands on no level.
    BoardEvents* Events() const;

    // Placement.
    void InitialiseTile(std::shared_ptr<const TileDef> tileDef, int x, int y, int z, engine::GameObject* tileInst);
    void UpdatePosition(engine::Vector3 pos);
    // EAST and SOUTH walls are drawn one cell over, on the far edge of their cell.
    void UpdateWallPosition(engine::Vector3 pos, TileDef::eDirection direction);
    // Each coordinate to the nearest whole number, an exact half to the even one.
    static engine::Vector3 RoundPos(engine::Vector3 pos);
    engine::Vector3 CurrRoundPos() const { return RoundPos(currPos); }
    static engine::Vector3 TilePosToLocalPosition(engine::Vector3 pos) { return {pos.x, -pos.z, 0}; }
    static engine::Vector3 LocalPosToTilePos(engine::Vector3 localPos) { return {localPos.x, 0, -localPos.y}; }
    engine::Vector3 TilePosToWorldPosition(engine::Vector3 pos) const;
    void RemoveTileFromLevel();
    void ClearTileFromActive();
    // Stops its live sound and destroys its object at the end of the frame.
    void DestroyTile();

    // Pushes and sparks.
    void TileMoved(engine::Vector3 direction, bool movedIntoEmptyCell);
    void MoveCompleted(bool movedIntoEmptyCell);
    // Marks the sparked cells around the flint and plays the effect and sound (sound may be null).
    void MakeSpark(engine::Vector3 flintPos, engine::Vector3 sparkDirection, bool hitWall, const SoundDef* sound);
    void TrySparkLight(engine::Vector3 pos, engine::Vector3 direction);

    // Fire.
    void SetBurning(bool setIsBurning, bool instant);
    void SetBurnt();
    void Explode();
    // The tile's share of the three passes of the fixed step; true means the board changed.
    bool MainFixedUpdate();
    void HeatFixedUpdate();
    bool LateFixedUpdate();
    bool IsBurnSurpressed(const TileCell& cell) const;
    // burningTime / burnDuration, 0 for a tile that burns forever; not clamped.
    float BurnTimeNormalised() const;
    void StartLiveSound(const SoundDef& sound);
    void StopLiveSound();
    // For animation events of the templates; the rules do not call them.
    void FireAnimatorPlay();
    void FireAnimatorPlayInstant();
    void FireAnimatorStop();
    float BlocksHeat() const { return def ? def->wallHeatInsulation : 0.0f; }

    // Rockets.
    // The cell a flying rocket claims: pos moved forward by the look-ahead fraction, rounded.
    engine::Vector3 TravelRoundPos(engine::Vector3 pos, engine::Vector3 direction) const;
    bool BlocksRocket() const { return def && def->blocksRockets; }
    // Past its fuse and not exploded: it moves on its own and cannot be pushed.
    bool IsFlying() const;

    // A kind that can explode (set off by heat, at the end of its burn, or a rocket's crash); its template
    // must offer the "Exploded" trigger.
    static bool CanExplode(const TileDef& def);
    // The animator's controller declares the parameter, whether or not the animator is live now.
    bool AnimatorDeclares(std::string_view parameter) const;

    static void RegisterType();

protected:
    void Awake() override;

private:
    void ExplodeInternal(bool burnJustEnded);
    void FlightStep(float burningTimeBefore, const SystemVariables& sys, float dt);
    void Crash(engine::Vector3 positionBeforeMove);
    const SoundDef* EffectSound(std::size_t index) const;
    void PlayOneShot(const SoundDef& sound) const;
    void ReportBurning(bool burning);
    void ReportDestroyed();
};
