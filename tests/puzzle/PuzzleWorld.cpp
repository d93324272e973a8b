/*
 * Gives tests a puzzle board in a bare engine world, with tile definitions and levels made in
 * code. A LevelSketch fills cells with definitions, and PuzzleWorld sets up the board, records the
 * events it raises and drives it one fixed step at a time. Tile objects come from a template
 * source shared by all boards, which the constructor installs and the destructor removes, so two
 * PuzzleWorlds should not be alive at once.
 */
#include "PuzzleWorld.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/particles/RegisterParticleTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "puzzle/BoardEvents.h"
#include "puzzle/PuzzleModule.h"
#include "puzzle/TileMover.h"

using engine::GameObject;

namespace {

std::shared_ptr<const engine::AnimatorController> TileController(bool withExploded) {
    std::string parameters = R"({"name": "Burning", "type": "trigger"}, {"name": "InstantBurn", "type": "trigger"},
                                {"name": "Crumble", "type": "trigger"})";
    // The leading comma continues the JSON list, so this entry has to follow the three above.
    if (withExploded) parameters += R"(, {"name": "Exploded", "type": "trigger"})";
    return engine::AnimatorController::Parse(R"({"parameters": [)" + parameters + R"(], "states": [{"name": "Idle"}]})",
                                             "test tile controller");
}

GameObject* CodeTemplate(const std::string& name, engine::Transform* parent) {
    // Each controller is parsed once and shared by all tiles that use it.
    static const auto full = TileController(true);
    static const auto lacking = TileController(false);
    engine::World* w = engine::World::Current();
    // Built under the staging holder so the fields are set before anything wakes.
    GameObject* obj = GameObject::Create(name, w->StagingRoot()->transform());
    auto* animator = obj->AddComponent<engine::Animator>();
    // Any name but "no-exploded" gets the controller that has the Exploded trigger.
    animator->SetController(name == "no-exploded" ? lacking : full);
    auto* tile = obj->AddComponent<Tile>();
    tile->animator = animator;
    obj->AddComponent<TileMover>();
    w->AttachRoots({obj}, nullptr, parent, false);
    return obj;
}

} // namespace

std::shared_ptr<TileDef> MakeDef(eTile kind, eCellType layer, std::string templateName) {
    auto def = std::make_shared<TileDef>();
    def->name = std::string(TileDef::TileKinds().Name(kind));
    def->tileType = kind;
    def->cellType = layer;
    def->visualTemplate = std::move(templateName);
    return def;
}

// The test controllers have a single state and no transitions to use a trigger up, so one that was
// set can still be read later as a bool.
bool Fired(const Tile* tile, const std::string& trigger) { return tile->animator && tile->animator->GetBool(trigger); }

std::shared_ptr<TileDef> BurningItem(eTile kind, float duration) {
    auto def = MakeDef(kind, eCellType::C_ITEM);
    def->isFlamable = true;
    def->burningOnStart = true;
    def->burnDuration = duration;
    return def;
}

std::shared_ptr<TileDef> Flint() {
    auto def = MakeDef(eTile::ET_FLINT, eCellType::C_ITEM);
    def->feature = TileDef::eFeature::FLINT;
    return def;
}

std::shared_ptr<TileDef> Sparking(eTile kind, eCellType layer) {
    auto def = MakeDef(kind, layer);
    def->makesSparks = true;
    return def;
}

LevelSketch::LevelSketch(int width, int depth, std::shared_ptr<const TileDef> ground) {
    level.assetName = "levels/TL_test";
    level.InitialiseTiles(width, depth, 1);
    for (auto& cell : level.tiles) cell[eCellType::C_BASE] = ground;
}

LevelSketch& LevelSketch::Put(int x, int z, std::shared_ptr<const TileDef> def) {
    // Read before the call: argument order is unspecified, so def could already be moved from if
    // cellType were read beside std::move(def).
    eCellType layer = def->cellType;
    return PutIn(x, z, layer, std::move(def));
}

// Replaces what the layer held, so the last definition put there wins. The position must lie
// inside the sketch.
LevelSketch& LevelSketch::PutIn(int x, int z, eCellType layer, std::shared_ptr<const TileDef> def) {
    (*level.CellAt(x, 0, z))[layer] = std::move(def);
    return *this;
}

LevelSketch& LevelSketch::Wall(int x, int z, eDirection side, std::shared_ptr<const TileDef> def) {
    // The wall is stored with the named cell only: the west wall of (4, 3) and the east wall of
    // (3, 3) are separate entries.
    level.CellAt(x, 0, z)->walls[static_cast<int>(side)] = std::move(def);
    return *this;
}

LevelSketch& LevelSketch::Moves(int moves) {
    level.moves = moves;
    return *this;
}

PuzzleWorld::PuzzleWorld() {
    PuzzleModule::Register();
    engine::RegisterAnimTypes();
    engine::RegisterParticleTypes();
    world.CreateScene("Test");
    GameObject* levelObj = GameObject::Create("TileLevel");
    level = levelObj->AddComponent<TileLevel>();
    level->tileLevelRoot = GameObject::Create("TileLevelRoot", levelObj->transform());
    level->sys = sys;
    auto kind = [](const Tile& t) { return std::string(TileDef::TileKinds().Name(t.def->tileType)); };
    // Listening starts before a level is built, so tiles that burn from the start are already in
    // the reports.
    listener.ListenTo(level);
    listener.On(&BoardEvents::tileBurning, [this, kind](Tile& t, bool burning) {
        reports.push_back(std::string(burning ? "burning " : "not burning ") + kind(t));
    });
    listener.On(&BoardEvents::tileDestroyed, [this, kind](Tile& t) { reports.push_back("destroyed " + kind(t)); });
    listener.On(&BoardEvents::soundRequested, [this](const SoundDef& def, engine::Ref<GameObject>& source) {
        soundsPlayed.push_back(def.sounds);
        // The new object goes back to the board through the reference; its active flag then stands
        // for "playing", which the stop request clears and IsPlaying reads.
        source = GameObject::Create(def.sounds);
    });
    listener.On(&BoardEvents::soundStopRequested, [](const engine::Ref<GameObject>& source) {
        if (GameObject* s = source.Get()) s->SetActive(false);
    });
    listener.On(&BoardEvents::sparkStruck, [this](engine::Vector3 position, engine::Quaternion rotation) {
        ++sparkCount;
        lastSparkPosition = position;
        lastSparkRotation = rotation;
    });
    listener.On(&BoardEvents::levelBuilt, [this](const engine::Bounds& bounds) { builtBounds = bounds; });
    listener.On(&BoardEvents::movesAvailableQuery,
                [this](bool& available) { available = available && movesAvailable; });
    TileLevel::SetTemplateSource(CodeTemplate);
}

PuzzleWorld::~PuzzleWorld() { TileLevel::SetTemplateSource(nullptr); }

bool PuzzleWorld::IsPlaying(const engine::Ref<GameObject>& source) const {
    const GameObject* s = source.Get();
    return s && s->activeSelf();
}

void PuzzleWorld::Step(int steps) {
    for (int i = 0; i < steps; ++i) {
        // The frame lasts exactly one fixed step, so tweens and board time advance together.
        // Tweens run after the board, so a slide that ends here is first seen at rest by the board
        // in the next step.
        engine::Time::BeginFrame(engine::Time::FixedDeltaTime());
        engine::Time::EnterFixedStep();
        level->RunFixedStep();
        engine::Time::ExitFixedStep();
        engine::Tweens::Advance();
        world.EndOfFrame();
    }
}

// Returns the steps taken, 0 if nothing slides. A result equal to limit may mean that tiles are
// still sliding.
int PuzzleWorld::FinishSlides(int limit) {
    auto sliding = [this] {
        for (const auto& ref : level->activeTiles)
            if (const Tile* t = ref.Get(); t && t->isMoving) return true;
        return false;
    };
    int steps = 0;
    for (; steps < limit && sliding(); ++steps) Step();
    return steps;
}

// Steps before it looks, so a board that is quiet at once gives 1, not 0. Returns -1 if the board
// is still changing after limit steps.
int PuzzleWorld::StepUntilQuiet(int limit) {
    for (int i = 1; i <= limit; ++i) {
        Step();
        if (!level->activelyChanging) return i;
    }
    return -1;
}

eFail PuzzleWorld::Push(int x, int z, eDirection d) { return level->MoveItemRequest(Pos(x, z), Dir(d)); }
