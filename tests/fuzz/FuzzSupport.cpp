/*
 * Gives the fuzz targets one set-up per process and one way to fail. The first call to
 * UseShippedAssets sets the asset root and makes the scratch folder on the way; later calls change
 * nothing. The checks end in Require, which prints the broken promise and aborts.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/prefs/DataFolder.h"
#include "engine/resources/Resources.h"

namespace fuzz {

namespace {

void RemoveScratch() {
    std::error_code ec;
    std::filesystem::remove_all(ScratchDataFolder(), ec);
}

} // namespace

const std::filesystem::path& ScratchDataFolder() {
    static const std::filesystem::path folder = [] {
        // Memory-backed when the system has it: the store targets write a file for every input.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kindling-fuzz-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so pattern holds the real path
        // afterwards.
        if (!::mkdtemp(pattern.data())) Require(false, "a scratch data folder can be made");
        std::atexit(RemoveScratch);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void UseShippedAssets() {
    static const bool done = [] {
        engine::Resources::SetRoot(std::filesystem::path(KINDLING_SOURCE_DIR) / "assets");
        engine::DataFolder::Set(ScratchDataFolder());
        return true;
    }();
    (void)done;
}

void Require(bool holds, std::string_view promise) {
    if (holds) return;
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
    std::abort();
}

void RequireRefusalLogged(bool loaded, const engine::LogCapture& log, std::string_view loader) {
    // An accepted file passes even with errors logged; only a silent refusal fails.
    if (loaded || log.Count(engine::LogLevel::Error) > 0) return;
    Require(false, std::string(loader) + " refused a file without logging why");
}

} // namespace fuzz
