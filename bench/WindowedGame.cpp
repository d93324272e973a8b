/*
 * Runs the game's loop from code and measures it. The constructor readies a throwaway data folder,
 * Start builds the window, graphics, audio and app and loads the scenes, ReachLevel taps through
 * the menus, and Measure steps the loop and reports differences. The other methods work on the app
 * Start made, so it must have returned true first.
 */
#include "bench/WindowedGame.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "engine/audio/BackgroundAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/input/Input.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/SceneFile.h"
#include "engine/time/FrameActivity.h"
#include "engine/ui/UIRect.h"
#include "game/SaveData.h"
#include "tests/support/ProcessSettings.h"
#include "ui/ScreenManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kFinger = 1;
constexpr const char* kCampaignFrame = "Canvas/MasterLevelSelector/LevelList/Viewport/Content";

// The total runs from process start, so a caller takes the difference of two readings.
double CpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

} // namespace

WindowedGame::WindowedGame(int currentLevel) {
    gametest::StartProcessSettings();
    std::string pattern = (std::filesystem::temp_directory_path() / "kindling-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dataDir_ = pattern;
    // Set before the preferences are written, so the stored level lands in this folder; the
    // destructor deletes it.
    engine::DataFolder::Set(dataDir_);
    engine::PlayerPrefs::SetInt(std::string(SaveData::SAVE_LEVELS_UNLOCKED), currentLevel);
    engine::PlayerPrefs::SetInt(std::string(SaveData::SAVE_CURRENT_LEVEL), currentLevel);
    engine::PlayerPrefs::Save();
}

WindowedGame::~WindowedGame() {
    // The app goes first because its phases use the window and graphics, and the window last
    // because the graphics were made from it.
    app_.reset();
    audio_.reset();
    analytics_.reset();
    graphics_.reset();
    window_.reset();
    TilePresentation::Install(nullptr);
    engine::DataFolder::Set({});
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
    gametest::StartProcessSettings();
}

bool WindowedGame::Start(std::string& why) {
    // Must be set before the window is created, since SDL picks its video driver when video
    // starts; the 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameModules::RegisterTypes();
    engine::Window::Settings display;
    display.offscreen = true;
    window_ = engine::Window::Create(display);
    if (window_) graphics_ = engine::Graphics::Create(engine::Graphics::BE_GLES, window_.get());
    if (!graphics_) {
        why = "no offscreen OpenGL ES 3 context on this machine";
        return false;
    }
    analytics_ = std::make_unique<engine::Analytics>();
    audio_ = std::make_unique<engine::AudioSystem>(
        std::make_unique<engine::BackgroundAudioDevice>(std::make_unique<engine::SdlAudioDevice>()));
    TilePresentation::Install(&presentation_);
    app_ = std::make_unique<engine::App>(engine::App::Settings{.headless = false});
    EngineModules::PlugInto(*app_);
    app_->SetPhase(engine::FramePhase::PlatformEvents, [this] { window_->PumpEvents(); });
    app_->SetIdleWait([this](double seconds) { window_->WaitForEvents(seconds); });
    EngineModules::PlugRendering(*app_, *graphics_);
    app_->world().SetSceneBuilder(engine::SceneFile::Builder());
    // The root scene loads the main one at the end of its first frame.
    if (!app_->world().LoadSceneNow("Root") || !StepUntil([this] { return gm() != nullptr; }, 10)) {
        why = "the root scene was refused, or did not bring up the main one";
        return false;
    }
    return true;
}

bool WindowedGame::StepUntil(const std::function<bool()>& done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The condition is tested before the clock, so one that already holds succeeds without a step.
    // The clock is read only between steps, so a long step can overrun the limit.
    while (!done()) {
        if (Clock::now() > end) return false;
        app_->Step();
    }
    return true;
}

bool WindowedGame::Tap(const std::string& objectPath) {
    std::string why;
    // The search starts from the roots of the game manager's scene, so that manager must exist. A
    // true result means the object was found, not that it answered the tap.
    engine::GameObject* obj = engine::ObjectPath::Find(gm()->gameObject()->scene()->roots(), objectPath, why);
    if (!obj) return false;
    const engine::Vector2 at = engine::UIRect::WorldBox(*obj->transform()).Center();
    engine::Input::FingerDown(kFinger, at);
    app_->Step();
    engine::Input::FingerUp(kFinger, at);
    app_->Step();
    return true;
}

bool WindowedGame::ReachLevel(int level, std::string& why) {
    ScreenManager* screens = ScreenManager::sInst;
    if (!screens) return why = "the managers did not wake", false;
    // Waiting for stillness keeps the tap from landing where a moving button used to be, since Tap
    // takes its position once.
    if (!StepUntil([&] { return gm()->state == GameManager::eState::ES_TITLE_SCREEN && Idle(); }, 20))
        return why = "the title never settled", false;
    if (!Tap("Canvas/TitleScreen/PlayButton")) return why = "no play button", false;
    if (!StepUntil([&] { return !screens->IsTransitioning() && Idle(); }, 20))
        return why = "the list never settled", false;
    // Levels count from 0 and buttons from 1, so level 4 taps LevelButton(5).
    const std::string button = std::string(kCampaignFrame) + "/LevelButton(" + std::to_string(level + 1) + ")";
    if (!Tap(button)) return why = "no button for the level", false;
    if (!StepUntil([&] { return gm()->state == GameManager::eState::ES_PLAYING; }, 20))
        return why = "the level never began", false;
    return true;
}

WindowedGame::Sample WindowedGame::Measure(double seconds) {
    Sample s;
    const int run = app_->FramesRun(), drawn = app_->FramesDrawn();
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) app_->Step();
    // The last step may run past the requested time, so the real span is measured; three CPU
    // seconds over two of wall time give a share of 1.5, which several threads can reach.
    s.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    s.cpuSeconds = CpuSeconds() - cpu;
    s.framesRun = app_->FramesRun() - run;
    s.framesDrawn = app_->FramesDrawn() - drawn;
    return s;
}
