// kindling: the game, or with --level one level played headless from a move script. The game runs in a
// window (GLES), headless (null renderer), or on SDL's offscreen driver (GLES, no display needed).
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "app/LevelRunner.h"
#include "app/LevelView.h"
#include "engine/analytics/Analytics.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/BackgroundAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemLanguage.h"
#include "engine/device/Window.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/Pictures.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/text/SystemFonts.h"

namespace {
constexpr int kUsageError = 2;
// The game starts in its root scene, which chains the main scene (every manager, the board and every
// screen) beside it at the end of the first frame.
constexpr const char* kRootScene = "Root";
// The window's icon: the picture drawn from the same art as the desktop's icons.
constexpr const char* kWindowIcon = "icon/Kindling";

// Plays one level from its move script and prints the outcome as one JSON object on stdout.
int RunLevel(const CommandLine::Options& options) {
    LevelRunner::Options run;
    run.level = options.level;
    run.stepLimit = options.stepLimit;
    std::string error;
    if (!LevelRunner::ParseMoves(options.moves, run.moves, error)) {
        std::cerr << "kindling: --moves: " << error << "\n";
        return kUsageError;
    }
    nlohmann::json outcome;
    if (!LevelRunner::Run(run, outcome, error)) {
        std::cerr << "kindling: " << error << "\n";
        return 1;
    }
    std::cout << outcome.dump() << "\n";
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (!commandLine.Parse(argc, argv)) {
        std::cerr << "kindling: " << commandLine.Error() << "\n" << CommandLine::Usage();
        return kUsageError;
    }
    const CommandLine::Options& options = commandLine.options();
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!options.assetsDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.assetsDir, ec)) {
            std::cerr << "kindling: --assets: no such folder: " << options.assetsDir << "\n";
            return kUsageError;
        }
        engine::Resources::SetRoot(options.assetsDir);
    }
    if (!options.dataDir.empty()) engine::DataFolder::Set(options.dataDir);
    if (options.seed) engine::Random::InitState(*options.seed);
    if (!options.language.empty()) engine::SystemLanguage::SetOverride(options.language);

    GameModules::RegisterTypes();
    // Headless, a level is played from its move script; in a window it is shown with its fires running.
    if (!options.level.empty() && options.headless && !options.renderOffscreen) return RunLevel(options);

    // Said once here; the game then plays on with what it has, and each store logs its first failed write.
    if (std::string why; !engine::DataFolder::CheckUsable(why))
        engine::Log::Error("the data folder " + engine::DataFolder::Get().string() + " cannot be used (" + why +
                           "): progress made now will not be kept");

    // A window (or the offscreen driver's stand-in) keeps the screen's size itself; headless, --window sets it.
    if (options.dpi > 0) engine::Screen::SetDpiOverride(options.dpi);
    engine::Screen::SetSafeAreaInsets(options.safeArea[0], options.safeArea[1], options.safeArea[2],
                                      options.safeArea[3]);
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    if (!options.headless || options.renderOffscreen) {
        engine::Window::Settings display;
        display.width = options.windowWidth;
        display.height = options.windowHeight;
        display.offscreen = options.renderOffscreen;
        display.vsync = !options.headless;
        window = engine::Window::Create(display);
        if (window) graphics = engine::Graphics::Create(engine::Graphics::BE_GLES, window.get());
        if (!graphics) return 1; // logged
        if (auto icon = engine::Pictures::LoadTexture(kWindowIcon))
            window->SetIcon(icon->width(), icon->height(), icon->Pixels());
    } else {
        engine::Screen::SetSize(options.windowWidth, options.windowHeight);
        graphics = engine::Graphics::Create(engine::Graphics::BE_NULL);
    }

    // The installed fonts are looked up beside the first frames; the title's text needs them.
    engine::SystemFonts::ReadAhead();
    // Its events wait in memory until the game starts collection, then go to the data folder.
    engine::Analytics analytics;
    // Headless, the null device mixes each frame's time, so the audio clock runs with the frames.
    std::unique_ptr<engine::AudioDevice> audioDevice;
    if (options.headless) audioDevice = std::make_unique<engine::NullAudioDevice>();
    // The sound card opens beside the window's first frames, not before them.
    else audioDevice = std::make_unique<engine::BackgroundAudioDevice>(std::make_unique<engine::SdlAudioDevice>());
    engine::AudioSystem audio(std::move(audioDevice));
    engine::App app({.headless = options.headless, .frameTime = options.frameTime, .frames = options.frames});
    EngineModules::PlugInto(app);
    if (window) {
        app.SetPhase(engine::FramePhase::PlatformEvents, [&] {
            if (!window->PumpEvents()) app.Quit();
        });
        app.SetIdleWait([&](double seconds) { window->WaitForEvents(seconds); });
        // A phone writes its store when the app leaves the foreground; losing focus is the desktop's.
        window->focusLost.Subscribe([] { engine::PlayerPrefs::Flush(); });
    }
    EngineModules::PlugRendering(app, *graphics);
    app.world().SetSceneBuilder(engine::SceneFile::Builder());
    if (!options.level.empty()) {
        app.world().CreateScene("Level");
        std::string error;
        if (!LevelView::Open(options.level, error)) {
            std::cerr << "kindling: " << error << "\n";
            return 1;
        }
        return app.Run();
    }
    // The loader has logged why; running on without the first scene would only pretend to start.
    if (!app.world().LoadSceneNow(options.scene.empty() ? kRootScene : options.scene)) return 1;
    return app.Run();
}
