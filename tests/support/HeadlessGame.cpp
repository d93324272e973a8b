/*
 * Plays the game without a window: a start call builds the audio and the app, loads a scene and
 * caches pointers to its managers, and from then on time moves only in whole frames of kFrame
 * seconds. Touches are queued as finger events and take effect through the frame that follows, and
 * taps, drags and level starts are built on top of them. Most helpers use the cached pointers
 * unchecked, so a start call must have returned true first.
 */
#include "HeadlessGame.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/GameControls.h"
#include "game/GameProgressUIManager.h"
#include "game/LevelManager.h"
#include "game/SaveData.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TileMover.h"
#include "tests/support/ProcessSettings.h"
#include "ui/ScreenManager.h"

using engine::Vector2;
using engine::Vector3;
using eState = GameManager::eState;

namespace {
constexpr const char* kSceneFile = "tests/game/WholeGame.scene.json";
constexpr std::int64_t kFinger = 1; // the platform's id; the snapshot makes it finger 0

// A file of the checkout, found beside the assets folder, so that the benchmark runs from any folder.
std::string ReadText(const char* file) {
    std::ifstream in(engine::Resources::Root().parent_path() / file, std::ios::binary);
    // A file that cannot be opened ends as an empty string here, not as an error; the scene loader
    // is then handed that empty text.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using gametest::StartProcessSettings;
} // namespace

std::string PathText(const std::vector<eState>& path) {
    std::string text;
    // The separator goes in front of a name once text holds something, so there is no trailing
    // comma and an empty path gives "".
    for (eState s : path) text += (text.empty() ? "" : ", ") + std::string(GameManager::StateName(s));
    return text;
}

// The app goes first, while the audio system and the presentation its objects may use still exist.
// The presentation is a member of this object, so it has to be uninstalled before the members are
// destroyed, or the installed pointer would dangle.
HeadlessGame::~HeadlessGame() {
    app.reset();
    audio.reset();
    TilePresentation::Install(nullptr);
    StartProcessSettings();
}

void HeadlessGame::Boot() {
    StartProcessSettings();
    TilePresentation::Install(&presentation);
    GameModules::RegisterTypes();
    // As the executable runs headless: the null device, whose clock runs with the frames.
    auto device = std::make_unique<engine::NullAudioDevice>();
    // Taken before the move, which leaves device null. The audio system owns the device, so
    // audioOut is valid only as long as audio is.
    audioOut = device.get();
    audio = std::make_unique<engine::AudioSystem>(std::move(device));
    app = std::make_unique<engine::App>(engine::App::Settings{.headless = true, .frameTime = kFrame, .frames = -1});
    EngineModules::PlugInto(*app);
}

bool HeadlessGame::Start(std::string& why) {
    Boot();
    engine::World& world = app->world();
    engine::Scene* scene = world.CreateScene("Main");
    if (!engine::SceneFile::LoadText(world, ReadText(kSceneFile), kSceneFile, *scene)) {
        why = std::string(kSceneFile) + " refused";
        return false;
    }
    return FindManagers(why);
}

bool HeadlessGame::StartShipped(std::string& why) {
    Boot();
    // LoadSceneNow is given just a name, so the builder that makes the scene from it has to be set
    // beforehand.
    app->world().SetSceneBuilder(engine::SceneFile::Builder());
    if (!app->world().LoadSceneNow("Main")) {
        why = "the main scene was refused";
        return false;
    }
    return FindManagers(why);
}

bool HeadlessGame::FindManagers(std::string& why) {
    // These pointers own nothing; the objects belong to the loaded scene and go with the app.
    gm = GameManager::sInst;
    controls = gm ? gm->gameControls.Get() : nullptr;
    progress = GameProgressUIManager::sInst;
    levels = LevelManager::sInst;
    save = SaveData::sInst;
    screens = ScreenManager::sInst;
    sound = SoundManager::sInst;
    level = gm ? gm->level.Get() : nullptr;
    if (!gm || !controls || !progress || !levels || !save || !screens || !sound || !level) {
        why = "a manager of the scene did not wake";
        return false;
    }
    // The handler captures this, which holds because the class cannot be copied and the destructor
    // drops the app before path. Changes made while the scene was loading came before the
    // subscription and are not in path.
    gm->onStateChanged.Subscribe([this](eState from, eState to) {
        if (from != to) path.push_back(to);
    });
    return true;
}

std::string HeadlessGame::LastMusic() const {
    return sound && sound->lastMusicTrack && sound->lastMusicTrack->clip ? sound->lastMusicTrack->clip->name() : "";
}

int HeadlessGame::SourcesPlaying(const std::string& name) const {
    if (!sound) return 0;
    int n = 0;
    std::string key = name;
    // The sound set is looked up by upper-case name, so "click" finds "CLICK". The cast to
    // unsigned char matters because toupper is undefined for negative values.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto found = sound->audioSet.find(key);
    if (found == sound->audioSet.end()) return 0;
    for (const auto& ref : found->second.sources) n += ref && ref.Get()->isPlaying();
    return n;
}

void HeadlessGame::Frame(int frames) {
    for (int i = 0; i < frames; ++i) {
        app->RunFrame(kFrame);
        if (onFrame) onFrame();
    }
}

bool HeadlessGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame, so one that already holds costs no frame. With
    // maxFrames 10, up to 10 frames run and the last return tests once more, to count what the
    // tenth frame brought about.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

void HeadlessGame::Press(Vector2 at) {
    // Queued before the frame runs, so that this frame's input snapshot contains it.
    engine::Input::FingerDown(kFinger, at);
    Frame();
}

void HeadlessGame::MoveTo(Vector2 at) {
    engine::Input::FingerMove(kFinger, at);
    Frame();
}

void HeadlessGame::Release(Vector2 at) {
    engine::Input::FingerUp(kFinger, at);
    Frame();
}

bool HeadlessGame::ScreenPointOf(const std::string& objectPath, Vector2& out) const {
    std::string why;
    engine::GameObject* obj = engine::ObjectPath::Find(app->world().ActiveScene()->roots(), objectPath, why);
    if (!obj) return false;
    out = engine::UIRect::WorldBox(*obj->transform()).Center();
    return true;
}

// True means the finger went down and up on the object, not that the button reacted; callers check
// the resulting state themselves.
bool HeadlessGame::TapButton(const std::string& objectPath) {
    Vector2 at;
    if (!ScreenPointOf(objectPath, at)) return false;
    Tap(at);
    return true;
}

Vector2 HeadlessGame::CellOnScreen(int x, int z) const {
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* root = level->tileLevelRoot.Get();
    // Without a main camera or a board root the result is a default Vector2, not an error.
    if (!camera || !root) return {};
    const Vector3 cell(static_cast<float>(x), 0, static_cast<float>(z));
    // A tile object stands on its cell's bottom edge; its picture and collider are centred half a cell up.
    const Vector3 local = Tile::TilePosToLocalPosition(cell) + Vector3(0, 0.5f, 0);
    const Vector3 screen = camera->WorldToScreenPoint(root->transform()->TransformPoint(local));
    return {screen.x, screen.y};
}

void HeadlessGame::Drag(int x, int z, TileDef::eDirection direction, float inches) {
    const Vector2 from = CellOnScreen(x, z);
    const Vector3 d = Tile::DIRECTIONS[static_cast<int>(direction)];
    // Grid z runs down the screen, screen y up it.
    const Vector2 step = Vector2(d.x, -d.z) * (inches * controls->dpiScaler / 4);
    Press(from);
    Vector2 at = from;
    for (int i = 0; i < 4; ++i) {
        at += step;
        MoveTo(at);
    }
    Release(at);
}

void HeadlessGame::UnlockCampaign() {
    // kBudget is the highest index in Level; a level added after it would need these two values
    // raised.
    engine::PlayerPrefs::SetInt("SAVE_LAST_LEVEL", kBudget);
    engine::PlayerPrefs::SetInt("SAVE_CURRENT_LEVEL", kBudget);
}

bool HeadlessGame::StartToTitle() {
    if (!RunUntilState(eState::ES_TITLE_SCREEN, 10)) return false;
    // Lets the title screen play in and be laid out before its button is looked for.
    Frame(30);
    return true;
}

bool HeadlessGame::PlayLevel(Level index) {
    // The state is compared right after the tap, so the selector must have been entered within the
    // tap's two frames.
    if (!StartToTitle() || !TapButton("UI/TitleScreen/Play") || gm->state != eState::ES_LEVEL_SELECTOR) return false;
    if (!RunUntil([&] { return !screens->IsTransitioning(); }, 120)) return false;
    Frame();
    // The buttons stand last level first; the one of campaign index i is named "(i + 1)". A player can only
    // start a level whose button takes presses.
    const std::string button = "UI/MasterLevelSelector/Frame/LevelButton(" + std::to_string(index + 1) + ")";
    std::string why;
    engine::GameObject* obj = engine::ObjectPath::Find(app->world().ActiveScene()->roots(), button, why);
    auto* press = obj ? obj->GetComponent<engine::Button>() : nullptr;
    // Interactability is checked separately because TapButton would also succeed on a locked
    // button.
    if (!press || !press->IsInteractable() || !TapButton(button)) return false;
    // The start state must follow the tap at once; play then has 600 frames, ten seconds of game
    // time, to begin.
    return gm->state == eState::ES_GAME_START && RunUntilState(eState::ES_PLAYING, 600);
}

bool HeadlessGame::TilesInPlace() const {
    // References that no longer point to a mover are skipped, and an empty list counts as in
    // place.
    for (const auto& ref : level->tileMovers)
        if (const TileMover* mover = ref.Get(); mover && mover->transform()->position() != mover->basePosition)
            return false;
    return true;
}

Tile* HeadlessGame::Item(int x, int z) const {
    return level->GetTile(Vector3(static_cast<float>(x), 0, static_cast<float>(z)), TileDefCell::eCellType::C_ITEM);
}
