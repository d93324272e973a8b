/*
 * Carries one board piece from placement through pushes and sparks to burning, explosion and
 * rocket flight. Each fixed step the level calls MainFixedUpdate, which puts heat into cells, then
 * HeatFixedUpdate, which adds spark heat, then LateFixedUpdate, which turns the cell's heat into
 * the tile's own and may light or explode it. The grid cell's heat level is therefore the state
 * tiles share. Leaving the board takes two calls: RemoveTileFromLevel frees the cell at once,
 * while ClearTileFromActive only queues the end of the step calls. Sounds and reports go through
 * the level's events.
 */
#include "puzzle/Tile.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Global.h"
#include "data/SystemVariables.h"
#include "engine/anim/Animator.h"
#include "engine/base/Mathf.h"
#include "engine/base/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "puzzle/BoardEvents.h"
#include "puzzle/TileCell.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TilePresentation.h"

using engine::Vector3;
using eCellType = TileDefCell::eCellType;

// Each entry is a whole unit step, with z growing southwards, so the level's heat spread can cast
// the components to int without loss.
const std::array<Vector3, 5> Tile::DIRECTIONS = {
    Vector3{1, 0, 0},  // NONE
    Vector3{0, 0, -1}, // NORTH
    Vector3{1, 0, 0},  // EAST
    Vector3{0, 0, 1},  // SOUTH
    Vector3{-1, 0, 0}, // WEST
};

namespace {

std::string FormatPos(Vector3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", p.x, p.y, p.z);
    return buf;
}

// A direction outside 0 to 4 reads slot 0, so it flies east just as NONE does.
Vector3 FlightDirection(const TileDef& def) {
    int d = static_cast<int>(def.direction);
    return Tile::DIRECTIONS[d >= 0 && d < 5 ? d : 0];
}

} // namespace

// The strings are the names templates and animation events refer to: a member can be renamed
// freely, a string cannot.
void Tile::RegisterType() {
    engine::TypeRegistry::Register<Tile>("Tile")
        .Field("animator", &Tile::animator)
        .Field("fireAnimator", &Tile::fireAnimator)
        .Field("smoulderingVFX", &Tile::smoulderingVFX)
        .Method("FireAnimatorPlay", &Tile::FireAnimatorPlay)
        .Method("FireAnimatorPlayInstant", &Tile::FireAnimatorPlayInstant)
        .Method("FireAnimatorStop", &Tile::FireAnimatorStop);
}

void Tile::Awake() {
    // Taken before the first step, because LateFixedUpdate overwrites the rate with a share of
    // this value; reading it later would scale an already scaled rate.
    if (engine::ParticleSystem* vfx = smoulderingVFX.Get()) smoulderingBaseRate = Global::GetEmissionRate(vfx);
}

// Reads the controller's declared list rather than the running animator, so MakeTile can check a
// template while the level is still being built.
bool Tile::AnimatorDeclares(std::string_view parameter) const {
    const engine::Animator* a = animator.Get();
    const engine::AnimatorController* controller = a ? a->Controller() : nullptr;
    if (!controller) return false;
    for (const engine::AnimatorParameter& p : controller->Parameters())
        if (p.name == parameter) return true;
    return false;
}

// ---- placement ----

void Tile::InitialiseTile(std::shared_ptr<const TileDef> tileDef, int x, int y, int z, engine::GameObject* tileInst) {
    // Needs the level set first: a kind that burns from the start reports it from here, before the
    // level announces that it is built. The object is not moved yet; SetTile or SetWall does that
    // next.
    instance = tileInst;
    def = std::move(tileDef);
    currPos = Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    SetBurning(def->burningOnStart, false);
}

// Keeps the full position but draws only x and z; the stacked level in pos.y has no effect on
// where the object appears.
void Tile::UpdatePosition(Vector3 pos) {
    currPos = pos;
    transform()->SetLocalPosition(TilePosToLocalPosition(pos));
}

void Tile::UpdateWallPosition(Vector3 pos, TileDef::eDirection direction) {
    currPos = pos;
    // For cell (4, 0, 2) an EAST wall is drawn at (5, -2) and a SOUTH wall at (4, -3), while
    // currPos stays the cell's own position.
    float x = direction == TileDef::eDirection::EAST ? pos.x + 1 : pos.x;
    float y = direction == TileDef::eDirection::SOUTH ? -(pos.z + 1) : -pos.z;
    transform()->SetLocalPosition({x, y, 0});
}

Vector3 Tile::RoundPos(Vector3 pos) { return Global::Vector3Round(pos); }

// Without a level or a root the origin stands in for the root's position.
Vector3 Tile::TilePosToWorldPosition(Vector3 pos) const {
    Vector3 root;
    if (TileLevel* lvl = level.Get())
        if (engine::GameObject* r = lvl->tileLevelRoot.Get()) root = r->transform()->position();
    return root + Vector3(pos.x, -pos.z, 0);
}

void Tile::RemoveTileFromLevel() {
    if (TileLevel* lvl = level.Get()) lvl->RemoveTileFromLevel(*this);
}

void Tile::ClearTileFromActive() {
    if (TileLevel* lvl = level.Get()) lvl->ClearTileFromActive(*this);
}

void Tile::DestroyTile() {
    StopLiveSound();
    engine::GameObject* own = gameObject();
    // The instance is normally this very object; the comparison keeps it from being destroyed
    // twice.
    if (engine::GameObject* inst = instance.Get(); inst && inst != own) engine::Destroy(inst);
    engine::Destroy(own);
}

// ---- sounds and reports ----

const SoundDef* Tile::EffectSound(std::size_t index) const {
    // The slots used here are 0 for an explosion or a flint's strike, 1 for a firework rocket's
    // fuse and 2 for the flight loop. A kind with fewer sounds yields null, and callers then stay
    // silent.
    return def && index < def->effectSounds.size() ? &def->effectSounds[index] : nullptr;
}

void Tile::PlayOneShot(const SoundDef& sound) const {
    // The request carries a handle, and this one is dropped on return, so a sound played this way
    // cannot be stopped from here. StartLiveSound passes liveSound instead.
    engine::Ref<engine::GameObject> unkept;
    if (BoardEvents* events = Events()) events->soundRequested.Invoke(sound, unkept);
}

void Tile::StartLiveSound(const SoundDef& sound) {
    // There is one handle, so a loop already playing must be stopped before the handle is used
    // again.
    StopLiveSound();
    if (BoardEvents* events = Events()) events->soundRequested.Invoke(sound, liveSound);
}

void Tile::StopLiveSound() {
    // SetBurnt, ExplodeInternal and DestroyTile may all call this for the same tile; after the
    // first call the handle is empty and the rest do nothing.
    if (!liveSound) return;
    if (BoardEvents* events = Events()) events->soundStopRequested.Invoke(liveSound);
    liveSound.Reset();
}

void Tile::ReportBurning(bool burning) {
    if (BoardEvents* events = Events()) events->tileBurning.Invoke(*this, burning);
}

void Tile::ReportDestroyed() {
    if (BoardEvents* events = Events()) events->tileDestroyed.Invoke(*this);
}

// Borrowed from the level and looked up on each use, so no pointer is kept beyond the level's
// life.
BoardEvents* Tile::Events() const {
    TileLevel* board = level.Get();
    return board ? &board->events : nullptr;
}

const SystemVariables& Tile::Settings() const { return TileLevel::SettingsOf(level.Get()); }

void Tile::FireAnimatorPlay() {
    for (auto& a : fireAnimator)
        if (engine::Animator* fa = a.Get()) fa->SetBool("Burning", true);
}

void Tile::FireAnimatorPlayInstant() {
    for (auto& a : fireAnimator) {
        if (engine::Animator* fa = a.Get()) {
            fa->SetTrigger("InstantBurn");
            fa->SetBool("Burning", true);
        }
    }
}

void Tile::FireAnimatorStop() {
    for (auto& a : fireAnimator)
        if (engine::Animator* fa = a.Get()) fa->SetBool("Burning", false);
}

// ---- pushes and sparks ----

void Tile::TileMoved(Vector3 direction, bool movedIntoEmptyCell) {
    isMoving = true;
    moveDirection = direction;
    const SystemVariables& sys = Settings();
    // The level has already put the tile in its new cell, so the slide runs from one step back to
    // where the object now stands. Pushed east from x 2 to 3, currPos.x is 3 and the slide goes
    // from 2 to 3.
    Vector3 from{currPos.x - direction.x, -(currPos.z - direction.z), 0};
    Vector3 to = transform()->localPosition();
    // The slide may outlast the tile, so the callback holds a reference it can test instead of a
    // bare pointer.
    engine::Ref<Tile> self(this);
    TilePresentation::Current().MoveLocal(*gameObject(), from, to, sys.moveTime, sys.moveTween,
                                          [self, movedIntoEmptyCell] {
                                              Tile* t = self.Get();
                                              if (t && !t->gameObject()->IsDestroyed())
                                                  t->MoveCompleted(movedIntoEmptyCell);
                                          });
    if (!def->moveSound.IsEmpty()) PlayOneShot(def->moveSound);
}

void Tile::MoveCompleted(bool movedIntoEmptyCell) {
    TileLevel* lvl = level.Get();
    // currPos is the cell the slide ended in, so this is the neighbour ahead as it stands now, not
    // as it stood when the push began.
    Tile* front = lvl ? lvl->GetTile(currPos + moveDirection, eCellType::C_ITEM) : nullptr;
    // Cleared before the early returns below; while it is set, LateFixedUpdate neither lights nor
    // explodes the tile.
    isMoving = false;
    if (!lvl) return;
    // A wall stands between the tile and the item beyond it, so it takes the blow when both are
    // there.
    Tile* wall = lvl->GetWall(currPos, moveDirection);
    Tile* contact = wall ? wall : front;
    // Only the front tile of a push strikes: the others moved into a cell another tile had just left.
    if (!contact || !movedIntoEmptyCell) return;
    if (def->feature == TileDef::eFeature::FLINT && contact->def->makesSparks) {
        MakeSpark(currPos, moveDirection, wall != nullptr, EffectSound(0));
    } else if (contact->def->feature == TileDef::eFeature::FLINT && def->makesSparks) {
        // The flint ahead strikes back at the pushed tile.
        MakeSpark(currPos + moveDirection, -moveDirection, wall != nullptr, contact->EffectSound(0));
    }
}

void Tile::MakeSpark(Vector3 flintPos, Vector3 d, bool hitWall, const SoundDef* sound) {
    // The two cells beside the line of the strike come first, then the flint's own cell and the
    // one ahead. For a strike east, d = (1, 0, 0), the sides are north and south.
    TrySparkLight(flintPos, Global::Vector3Round({d.z, 0, -d.x}));
    TrySparkLight(flintPos, Global::Vector3Round({-d.z, 0, d.x}));
    TrySparkLight(flintPos, {0, 0, 0});
    TrySparkLight(flintPos, d);

    const SystemVariables& sys = Settings();
    float t = hitWall ? sys.sparkOfsetToWall : 0.5f;
    // Half a cell up on the screen, t of a cell from the flint towards what it struck.
    Vector3 position = TilePosToWorldPosition(flintPos + d * t - Vector3(0, 0, 0.5f));
    float a = Global::AbsoluteAngle({d.x, d.z});
    engine::Quaternion rotation = engine::Quaternion::AngleAxis(-(a + 90), Vector3(0, 0, 1));
    if (BoardEvents* events = Events()) events->sparkStruck.Invoke(position, rotation);
    if (sound) PlayOneShot(*sound);
}

void Tile::TrySparkLight(Vector3 pos, Vector3 direction) {
    TileLevel* lvl = level.Get();
    if (!lvl) return;
    TileCell* cell = lvl->GetTileCell(pos + direction);
    Tile* wall = lvl->GetWall(pos, direction);
    // Any insulation above 0 stops a spark completely, unlike heat, which is only weakened. With a
    // zero direction no wall is found, so the flint's own cell needs only something flammable in
    // it.
    bool reaches = cell && (!wall || wall->def->wallHeatInsulation <= 0);
    // Assigned, not added: a second strike restarts the countdown instead of lengthening it.
    if (reaches && cell->IsFlamable()) cell->sparked = Settings().sparkHeatFrameCount;
}

// ---- fire ----

void Tile::SetBurning(bool setIsBurning, bool instant) {
    // A kind that is not flammable leaves with nothing changed or reported, so isBurning never
    // becomes true through here.
    if (!def || !def->isFlamable) return;
    isBurning = setIsBurning;
    if (!setIsBurning) return; // clearing tells nobody: the callers report the end of a burn themselves
    ReportBurning(true);
    if (def->tileType == TileDef::eTile::ET_FIREWORK_ROCKET)
        if (const SoundDef* fuse = EffectSound(1)) PlayOneShot(*fuse);
    engine::Animator* a = animator.Get();
    if (instant && Global::AnimatorHasParameter(a, "InstantBurn")) a->SetTrigger("InstantBurn");
    if (Global::AnimatorHasParameter(a, "Burning")) a->SetTrigger("Burning");
}

void Tile::SetBurnt() {
    // This drops isBurning, so ExplodeInternal could no longer tell that a burn ended; the flag
    // passed below tells it to report that.
    SetBurning(false, false);
    wasBurnt = true;
    if (def->explodeAfterBurn) {
        ExplodeInternal(true);
        return;
    }
    // A rocket can burn out in flight; its flight loop must not outlive it.
    StopLiveSound();
    ReportDestroyed();
    ReportBurning(false);
    engine::Animator* a = animator.Get();
    if (Global::AnimatorHasParameter(a, "Crumble")) a->SetTrigger("Crumble");
    else if (engine::GameObject* inst = instance.Get()) inst->SetActive(false);
    // The cell is free for other tiles at once; the object stays in the scene as remains until the
    // level is cleared.
    RemoveTileFromLevel();
    ClearTileFromActive();
}

void Tile::Explode() { ExplodeInternal(false); }

void Tile::ExplodeInternal(bool burnJustEnded) {
    ReportDestroyed();
    if (isBurning || burnJustEnded) ReportBurning(false);
    StopLiveSound();
    if (const SoundDef* boom = EffectSound(0)) PlayOneShot(*boom);
    engine::Animator* a = animator.Get();
    if (!a) Global::Assert(false, "Must have an animator for a rocket explosion");
    // The explosion goes ahead without its animation: a tile left unexploded would report itself destroyed
    // again on every later attempt. Templates of exploding kinds are checked when the level is built.
    if (Global::AnimatorHasParameter(a, "Exploded")) a->SetTrigger("Exploded");
    else Global::DebugLogError("Must have an explosion animation on this with bool \"Exploded\"");
    explosionTime = 0;
    exploded = true;
    isBurning = false;
    wasBurnt = true;
    // Only the grid lets go here. The tile stays in the active list so MainFixedUpdate can go on
    // spreading the explosion's heat, and it leaves the list when explosionDuration has passed.
    RemoveTileFromLevel();
}

bool Tile::MainFixedUpdate() {
    TileLevel* lvl = level.Get();
    if (!lvl || !def) return false;
    const SystemVariables& sys = lvl->Settings();
    const float dt = engine::Time::FixedDeltaTime();
    bool changed = false;
    if (isBurning) {
        // A tile still gives heat in the step in which it burns out.
        if (def->burnRange != 0) lvl->AddNeighbourHeat(currPos, def->burnIntensity, def->burnRange - 1);
        // FlightStep compares the time before and after this step to find the one step in which
        // the fuse runs out.
        float before = burningTime;
        burningTime += dt;
        if (def->burnDuration > 0) {
            changed = true;
            if (burningTime >= def->burnDuration) SetBurnt();
        }
        // Tested again because SetBurnt just above may have ended the burn or set off the
        // explosion.
        if (def->feature == TileDef::eFeature::ROCKET && !exploded && isBurning) {
            FlightStep(before, sys, dt);
            changed = true;
        }
    }
    // An explosion begun earlier in this same call already gives its first heat here, with
    // explosionTime equal to one step.
    if (exploded) {
        explosionTime += dt;
        if (explosionTime < def->explosionDuration) {
            float f = sys.explosionRate.Evaluate(engine::Mathf::Clamp01(explosionTime / def->explosionDuration));
            if (def->explosionRange != 0)
                lvl->AddNeighbourHeat(currPos, f * def->explosionIntensity, def->explosionRange - 1);
        } else {
            ClearTileFromActive();
        }
        changed = true;
    }
    return changed;
}

void Tile::HeatFixedUpdate() {
    TileLevel* lvl = level.Get();
    if (!lvl) return;
    TileCell* cell = lvl->GetTileCell(currPos);
    if (!cell) {
        Global::Assert(false, "Should not have null cell at: " + FormatPos(currPos));
        return;
    }
    // The countdown belongs to the cell, so it runs down only while an active tile stands there to
    // call this.
    if (cell->sparked > 0) {
        --cell->sparked;
        cell->cellHeatLevel =
            std::max(0.0f, cell->cellHeatLevel + Settings().sparkHeatLevel * engine::Time::FixedDeltaTime());
    }
}

bool Tile::LateFixedUpdate() {
    TileLevel* lvl = level.Get();
    if (!lvl || !def) return false;
    const SystemVariables& sys = lvl->Settings();
    const float dt = engine::Time::FixedDeltaTime();
    bool changed = isMoving;
    if (wasBurnt) {
        heatLevel = 0;
    } else {
        float old = heatLevel;
        TileCell* cell = lvl->GetTileCell(currPos);
        float cellHeat = cell ? cell->cellHeatLevel : 0.0f;
        // Cell heat is a rate. With cell heat 10, a loss rate of 2 and steps of 0.02 s, a tile
        // gains 0.16 a step and passes a burn threshold of 1 on the seventh step.
        heatLevel += cellHeat * dt;
        heatLevel -= def->heatLossRate * dt;
        // The extra loss grows with speed: half of top speed costs half of travellingHeatLossRate.
        // The test keeps a zero top speed out of the division.
        if (sys.rocketTopSpeed > 0) heatLevel -= (speed / sys.rocketTopSpeed) * def->travellingHeatLossRate * dt;
        if (heatLevel < 0) heatLevel = 0;
        // A sliding tile still gathers heat, but can light or explode only once its slide is over.
        if (!exploded && !isMoving) {
            // The explosion test takes this step's cell heat, not the tile's accumulated heat.
            if (def->explosionIntensity > 0 && cellHeat >= def->explosionThreshold) {
                Explode();
                changed = true;
            } else {
                // Held at the threshold, not at zero: the test below needs more than the
                // threshold, so the ground stays unlit yet catches soon after the item leaves or
                // burns.
                if (cell && IsBurnSurpressed(*cell)) heatLevel = std::min(heatLevel, def->burnThreshold);
                // A tile that cannot burn passes this test on every step while it is hot: SetBurning leaves
                // it unlit, and the board counts as changing until it has cooled.
                if (heatLevel > def->burnThreshold && !isBurning) {
                    SetBurning(true, false);
                    changed = true;
                }
            }
        }
        // A tile that burns without end may keep gaining heat; counting that as change would keep
        // the board awake for good.
        if (heatLevel > old && (def->burnDuration > 0 || !isBurning)) changed = true;
    }
    if (engine::ParticleSystem* vfx = smoulderingVFX.Get()) {
        float r = 0;
        // Smoke fades as the burn runs: 3 of 4 seconds burnt leaves a quarter of the base rate.
        // Before lighting it rises with heat towards the threshold.
        if (isBurning) r = def->burnDuration > 0 ? 1 - BurnTimeNormalised() : 0.0f;
        else if (!wasBurnt && def->burnThreshold > 0) r = heatLevel / def->burnThreshold;
        if (r > 0 && !vfx->IsPlaying()) vfx->Play();
        Global::SetEmissionRate(vfx, r * smoulderingBaseRate);
    }
    return changed || isMoving;
}

// Applies only to flammable aux ground beneath an unlit item that blocks burning; once that item
// burns itself, the ground may light too.
bool Tile::IsBurnSurpressed(const TileCell& cell) const {
    if (def->cellType != eCellType::C_AUX_BASE || !def->isFlamable) return false;
    Tile* item = cell[eCellType::C_ITEM];
    return item && item->def->blocksBurning && !item->isBurning;
}

float Tile::BurnTimeNormalised() const {
    return def && def->burnDuration != 0 ? burningTime / def->burnDuration : 0.0f;
}

// ---- rockets ----

Vector3 Tile::TravelRoundPos(Vector3 pos, Vector3 direction) const {
    // With a look-ahead of 0.4, a rocket flying east at x 2.0 claims cell 2, and at 2.2 it claims
    // cell 3.
    return RoundPos(pos + direction * Settings().rocketLookAheadFraction);
}

bool Tile::IsFlying() const {
    return def && def->feature == TileDef::eFeature::ROCKET && isBurning && !exploded &&
           burningTime > Settings().rocketFuseTime;
}

bool Tile::CanExplode(const TileDef& def) {
    // A rocket counts only if flammable, since it flies, and so crashes, only while burning.
    bool burnsToExplosion = def.isFlamable && (def.explodeAfterBurn || def.feature == TileDef::eFeature::ROCKET);
    return burnsToExplosion || def.explosionIntensity > 0;
}

void Tile::FlightStep(float burningTimeBefore, const SystemVariables& sys, float dt) {
    if (burningTime <= sys.rocketFuseTime) return;
    // True in just one step, the first past the fuse, so the loop is started once.
    if (burningTimeBefore <= sys.rocketFuseTime)
        if (const SoundDef* loop = EffectSound(2)) StartLiveSound(*loop);

    TileLevel* lvl = level.Get();
    const Vector3 d = FlightDirection(*def);
    const Vector3 base = TravelRoundPos(currPos, d);
    const Vector3 before = currPos;
    speed = std::min(speed + sys.rocketAcceleration * dt, sys.rocketTopSpeed);
    currPos += d * speed * dt;
    const Vector3 next = TravelRoundPos(currPos, d);
    UpdatePosition(currPos);
    // Claimed cells are whole positions, so they are equal or at least 1 apart. While the claim is
    // unchanged the grid needs no update.
    if ((next - base).SqrMagnitude() < 1e-10f) return;

    TileCell* cell = lvl->GetTileCell(next);
    Tile* wall = lvl->GetWall(base, d);
    bool blocks = wall && wall->def->blocksRockets;
    if (cell) {
        // An occupant matters only in the rocket's own layer; a tile in another layer is flown
        // over.
        if (blocks || (*cell)[def->cellType]) {
            Crash(before);
            return;
        }
        // A wall that does not block rockets is flown over.
        if (TileCell* from = lvl->GetTileCell(base); from && (*from)[def->cellType] == this)
            from->Set(def->cellType, nullptr);
        cell->Set(def->cellType, this);
        return;
    }
    if (blocks) {
        Crash(before);
        return;
    }
    // Off the board: gone at once.
    currPos = before;
    // With currPos put back, the look-ahead gives the cell claimed before this step, which is the
    // one that still holds the rocket.
    RemoveTileFromLevel();
    ClearTileFromActive();
    // The object goes only at the end of the frame, so the two reports below can still use this
    // tile.
    DestroyTile();
    ReportDestroyed();
    ReportBurning(false);
}

// Putting currPos back also lets RemoveTileFromLevel find the cell that holds the rocket, since no
// new cell was claimed in this step.
void Tile::Crash(Vector3 positionBeforeMove) {
    if (!animator) Global::Assert(false, "Must have an animator for a rocket explosion");
    // The object stays drawn where this step's move put it; the explosion centres on the cell it left.
    currPos = positionBeforeMove;
    Explode();
}
