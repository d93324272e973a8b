#pragma once
// What the fuzz targets share: the loaders' folders, the input as text, and the checks of each loader's
// promises. A broken promise aborts, which libFuzzer reports as a finding and the corpus replay as a failure.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/base/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Once per process: the checkout's assets/ as the assets folder, and a scratch data folder so that nothing
// a target wakes reads or writes the player's own data.
void UseShippedAssets();
// A scratch data folder of this process, made on first use and removed at exit.
const std::filesystem::path& ScratchDataFolder();

// Aborts, naming the promise, when it does not hold.
void Require(bool holds, std::string_view promise);
// A refused file must say why: a loader that answers false has logged at least one error.
void RequireRefusalLogged(bool loaded, const engine::LogCapture& log, std::string_view loader);

} // namespace fuzz
