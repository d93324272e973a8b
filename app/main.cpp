// kindling: the game, or with --level one level played headless from a move script. Only headless runs
// exist so far; the window comes with the render back end.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/CommandLine.h"
#include "app/EngineModules.h"
#include "engine/app/App.h"
#include "engine/base/Random.h"
#include "engine/prefs/DataFolder.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneFile.h"
#include "puzzle/LevelRunner.h"
#include "puzzle/PuzzleModule.h"

namespace {
constexpr int kUsageError = 2;
constexpr const char* kBootScene = "Boot";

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
    if (!options.headless) {
        std::cerr << "kindling: the windowed mode is not built yet; run with --headless\n";
        return kUsageError;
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

    EngineModules::RegisterTypes();
    PuzzleModule::Register();
    if (!options.level.empty()) return RunLevel(options);

    engine::App app({.headless = true, .frameTime = options.frameTime, .frames = options.frames});
    EngineModules::PlugInto(app);
    app.world().SetSceneBuilder(engine::SceneFile::Builder());
    // The loader has logged why; running on without the boot scene would only pretend to start.
    if (!app.world().LoadSceneNow(kBootScene)) return 1;
    return app.Run();
}
